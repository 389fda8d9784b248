// Typing into the whole program's channel and status windows with the keyboard and the mouse,
// against a QTcpServer that plays the IRC server.
#include "app/qt/Program.h"
#include "conversation/ChannelWindow.h"
#include "conversation/PrivateWindow.h"
#include "conversation/qt/ChannelWindowWidget.h"
#include "platform/memory/ScriptedMessageBoxes.h"
#include "session/qt/StatusWindowWidget.h"
#include "support/ProgramOverFakeServer.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace parlox::app {
namespace {

// Milliseconds each poll below allows; server lines and window changes arrive only through the
// event loop, so every check waits for its condition instead of reading it at once.
constexpr int Wait = 5000;

// The tests play the server by writing raw lines with peer->write and check what the program sent
// with nextLine; kim is the user's own nick, as the echoed "<kim> ..." lines show.
class TypingTest : public test::RegisteredProgram {
protected:
    // Joins the user to a channel and returns its window's widget.
    conversation::ChannelWindowWidget* joinChannel(const QByteArray& channel) {
        // The JOIN names the user's own nick, so the program opens a window for the channel rather
        // than listing a new member.
        peer->write(":kim!k@host JOIN :" + channel + "\r\n");
        return channelWidget(channel);
    }
    // The widget of the channel's window once it has opened.
    conversation::ChannelWindowWidget* channelWidget(const QByteArray& channel) {
        conversation::ChannelWindow* window = nullptr;
        // A failed wait is recorded as a non-fatal failure and the method returns null, so each
        // caller's ASSERT_NE stops the test there.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                window = program->directory().findChannelWindow(channel.toStdString());
                return window != nullptr;
            },
            Wait));
        if (!window)
            return nullptr;
        // dynamic_cast yields null if the sub-window holds some other widget, which the callers'
        // ASSERT_NE also catches.
        return dynamic_cast<conversation::ChannelWindowWidget*>(
            program->subWindowOf(*window)->widget());
    }
    // Makes the main window the desktop's active window, so that focus is given as to the user.
    void activateMainWindow() {
        // Qt gives no widget the focus while the main window is inactive, so the focus checks in
        // later tests would fail whatever the program did.
        program->mainWindow().activateWindow();
        // ASSERT_TRUE in a void helper returns only from the helper; the test goes on but is
        // already marked failed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&program->mainWindow()));
    }
    // Focus moves only after queued events run, hence the wait until focusWidget is this widget.
    static bool takesTheKeyboard(QWidget& widget) {
        return QTest::qWaitFor([&] { return QApplication::focusWidget() == &widget; }, Wait);
    }
    // Searches the window's whole plain text for a substring, so a match anywhere in earlier lines
    // also passes.
    bool shows(conversation::DirectoryWindow& window, const std::string& text) {
        return QTest::qWaitFor(
            [&] { return window.view()->plainText().find(text) != std::string::npos; }, Wait);
    }
};

TEST_F(TypingTest, EnterInAChannelSendsTheTypedUtf8LineAndShowsItAndUpRecallsIt) {
    conversation::ChannelWindowWidget* widget = joinChannel("#x");
    ASSERT_NE(widget, nullptr);
    platform::QtInputLine& input = widget->input();
    QTest::keyClicks(&input, "hello w");
    // A key outside ASCII, as a keyboard layout types it.
    QTest::sendKeyEvent(QTest::Click, &input, Qt::Key_unknown, QString::fromUtf8("ö"),
                        Qt::NoModifier);
    QTest::keyClicks(&input, "rld");
    QTest::keyClick(&input, Qt::Key_Return);
    // The ö goes out as its two UTF-8 bytes; the literal is split after each \x01 elsewhere
    // because a hex escape swallows every hex digit that follows it.
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG #x :hello w\xc3\xb6rld"));
    // The qualified call reads the text Qt's line edit holds, not QtInputLine's own text(); the
    // line is emptied once the message is sent.
    EXPECT_EQ(input.QLineEdit::text(), QString());
    auto& window = *program->directory().findChannelWindow("#x");
    EXPECT_TRUE(shows(window, "<kim> hello wörld"));

    QTest::keyClicks(&input, "/me waves");
    QTest::keyClick(&input, Qt::Key_Enter);
    // Split after \x01 so that the A of ACTION is not read as part of the hex escape.
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG #x :\x01"
                                              "ACTION waves\x01"));
    EXPECT_TRUE(shows(window, "kim---> waves"));

    // History is recalled newest first: the first Up gives "/me waves", the second the earlier
    // line, and Down steps back one.
    QTest::keyClick(&input, Qt::Key_Up);
    EXPECT_EQ(input.QLineEdit::text(), "/me waves");
    QTest::keyClick(&input, Qt::Key_Up);
    EXPECT_EQ(input.QLineEdit::text(), QString::fromUtf8("hello wörld"));
    QTest::keyClick(&input, Qt::Key_Down);
    EXPECT_EQ(input.QLineEdit::text(), "/me waves");
}

TEST_F(TypingTest, ControlKeysTypeTheirCodesAndTabMovesTheCaretToTheEnd) {
    conversation::ChannelWindowWidget* widget = joinChannel("#x");
    ASSERT_NE(widget, nullptr);
    platform::QtInputLine& input = widget->input();
    input.setFocus();
    QTest::keyClicks(&input, "ab");
    // Caret between a and b, so Ctrl+B inserts its code there, giving "a", \x02, "b", and then
    // jumps to the end at 3.
    input.setCursorPosition(1);
    QTest::keyClick(&input, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(input.text(), "a\x02"
                            "b");
    EXPECT_EQ(input.cursorPosition(), 3) << "the caret goes to the end";
    // Ctrl+U adds \x1f and Ctrl+K adds \x03, each at the end; the typed "4" then follows \x03 as a
    // colour number.
    QTest::keyClick(&input, Qt::Key_U, Qt::ControlModifier);
    QTest::keyClick(&input, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClicks(&input, "4red");
    EXPECT_EQ(input.text(), "a\x02"
                            "b\x1f\x03"
                            "4red");
    // Tab from the start moves the caret to the end of the line edit's text without changing the
    // text.
    input.setCursorPosition(0);
    QTest::keyClick(&input, Qt::Key_Tab);
    EXPECT_EQ(input.cursorPosition(), input.QLineEdit::text().size());
    EXPECT_EQ(input.text(), "a\x02"
                            "b\x1f\x03"
                            "4red");
    QTest::keyClick(&input, Qt::Key_Return);
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG #x :a\x02"
                                              "b\x1f\x03"
                                              "4red"));
}

TEST_F(TypingTest, APastedTextOfSeveralLinesGoesOutAsOneMessageALineAndRunsNoCommand) {
    conversation::ChannelWindowWidget* widget = joinChannel("#x");
    ASSERT_NE(widget, nullptr);
    // Both \n and \r\n separate lines; the middle one looks like a command but must go out as
    // text.
    QGuiApplication::clipboard()->setText("one\n/quit bye\r\ntwo");
    widget->input().paste();
    QTest::keyClick(&widget->input(), Qt::Key_Return);
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG #x :one"));
    // An empty prefix takes whichever line comes next, so the three messages must arrive one after
    // the other with nothing between.
    EXPECT_EQ(nextLine(""), QByteArray("PRIVMSG #x :/quit bye"));
    EXPECT_EQ(nextLine(""), QByteArray("PRIVMSG #x :two"));
}

TEST_F(TypingTest, TheInputLineTakesNoMoreThan1024Characters) {
    conversation::ChannelWindowWidget* widget = joinChannel("#x");
    ASSERT_NE(widget, nullptr);
    // 1020 characters set directly, then eight typed: only four fit, making 1024 in all.
    widget->input().setText(std::string(1020, 'a'));
    QTest::keyClicks(&widget->input(), "bbbbbbbb");
    EXPECT_EQ(widget->input().QLineEdit::text(), QString(1020, 'a') + "bbbb");
}

TEST_F(TypingTest, TheBoldButtonSendsTheLineInTheChosenColour) {
    conversation::ChannelWindowWidget* widget = joinChannel("#x");
    ASSERT_NE(widget, nullptr);
    widget->colorBox().setCurrentIndex(3); // colour 4, red
    QTest::keyClicks(&widget->input(), "hi");
    // The bold button sends the typed line as bold plus colour 4 (\x02, \x03, "4"), closing the
    // colour with a final \x03.
    QTest::mouseClick(&widget->boldButton(), Qt::LeftButton);
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG #x :\x02\x03"
                                              "4hi\x03"));
    EXPECT_EQ(widget->input().QLineEdit::text(), QString());
    // The coloured line shows with no blank after the nick, unlike the plain "<kim> hello" form.
    EXPECT_TRUE(shows(*program->directory().findChannelWindow("#x"), "<kim>hi"));
    QTest::keyClicks(&widget->input(), "waves");
    // The action button sends the line as a CTCP ACTION with no colour, though one is still
    // chosen.
    QTest::mouseClick(&widget->actionButton(), Qt::LeftButton);
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG #x :\x01"
                                              "ACTION waves\x01"));
}

TEST_F(TypingTest, TheStatusWindowsLineSendsCommandsAndSaysWhereToTalk) {
    auto* status = dynamic_cast<session::StatusWindowWidget*>(
        program->subWindowOf(program->statusWindow())->widget());
    ASSERT_NE(status, nullptr);
    platform::QtInputLine& input = status->input();
    // A backtick empties the prompt the line starts with.
    QTest::keyClicks(&input, "`");
    EXPECT_EQ(input.QLineEdit::text(), "`");
    // Clears the backtick so the command starts the line.
    input.setText(std::string());
    QTest::keyClicks(&input, "/join help");
    QTest::keyClick(&input, Qt::Key_Return);
    // The program adds the missing # and sends the command word in lower case.
    EXPECT_EQ(nextLine("join"), QByteArray("join #help"));
    EXPECT_EQ(input.QLineEdit::text(), QString());

    QTest::keyClicks(&input, "hello");
    QTest::keyClick(&input, Qt::Key_Return);
    // A plain line in the status window has no target, so it is answered locally with a notice.
    EXPECT_TRUE(shows(program->statusWindow(), "The status window has no one to talk to"));
    // Nothing went out for it: the next line the server gets is the next command.
    QTest::keyClicks(&input, "/whois lee");
    QTest::keyClick(&input, Qt::Key_Return);
    EXPECT_EQ(nextLine(""), QByteArray("whois lee"));
}

TEST_F(TypingTest, AfterJoinTheNewChannelsInputLineHasTheKeyboardAndTheLastOfABurstGetsIt) {
    activateMainWindow();
    auto* status = dynamic_cast<session::StatusWindowWidget*>(
        program->subWindowOf(program->statusWindow())->widget());
    ASSERT_NE(status, nullptr);
    // Focus starts in the status line, so the test shows the join moves it away.
    status->input().setFocus();
    status->input().setText(std::string()); // the line starts with a prompt
    QTest::keyClicks(&status->input(), "/join #x");
    QTest::keyClick(&status->input(), Qt::Key_Return);
    EXPECT_EQ(nextLine("join"), QByteArray("join #x"));
    // The server's echo of the join is what opens the window and, with it, moves focus.
    conversation::ChannelWindowWidget* x = joinChannel("#x");
    ASSERT_NE(x, nullptr);
    ASSERT_TRUE(takesTheKeyboard(x->input()));
    // Typed at once: into the new window's line.
    QTest::keyClicks(QApplication::focusWidget(), "hi");
    EXPECT_EQ(x->input().QLineEdit::text(), "hi");

    // Several joins at once: only the last window is activated, and has the keyboard.
    std::vector<QMdiSubWindow*> activated;
    // Declared after the vector so it is destroyed first, cutting the connection before the
    // lambda's captured vector goes away.
    QObject listening; // goes before the list it fills
    QObject::connect(&program->mainWindow().mdiArea(), &QMdiArea::subWindowActivated, &listening,
                     [&](QMdiSubWindow* child) { activated.push_back(child); });
    // Both joins arrive in one write, so they are handled in a single burst.
    peer->write(":kim!k@host JOIN :#a\r\n:kim!k@host JOIN :#b\r\n");
    conversation::ChannelWindowWidget* b = channelWidget("#b");
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(takesTheKeyboard(b->input()));
    // Only #b's sub-window appears: the window for #a opened without ever being activated.
    EXPECT_EQ(activated, std::vector<QMdiSubWindow*>{
                             program->subWindowOf(*program->directory().findChannelWindow("#b"))});
}

TEST_F(TypingTest, ChatGivesItsWindowTheKeyboardAndAMessageReceivedDoesNot) {
    activateMainWindow();
    conversation::ChannelWindowWidget* x = joinChannel("#x");
    ASSERT_NE(x, nullptr);
    ASSERT_TRUE(takesTheKeyboard(x->input()));

    // A message opens its window behind: the user goes on typing where he was.
    peer->write(":lee!l@host PRIVMSG kim :psst\r\n");
    conversation::PrivateWindow* lee = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (lee = program->directory().findPrivateWindow("lee")) != nullptr; }, Wait));
    QTest::qWait(50); // any activation would have happened by now
    EXPECT_EQ(QApplication::focusWidget(), &x->input());

    // Chat with the nick brings that window forward with the keyboard; no second one opens.
    program->chatwith("LEE");
    auto& leeInput = dynamic_cast<platform::QtInputLine&>(lee->input());
    ASSERT_TRUE(takesTheKeyboard(leeInput));
    EXPECT_EQ(program->mainWindow().mdiArea().activeSubWindow(), program->subWindowOf(*lee));
    // Three sub-windows: status, #x and lee; no second window for LEE was made.
    EXPECT_EQ(program->mainWindow().mdiArea().subWindowList().size(), 3);

    // A new chat opens in front with the keyboard.
    program->chatwith("max");
    conversation::PrivateWindow* max = program->directory().findPrivateWindow("max");
    ASSERT_NE(max, nullptr);
    EXPECT_TRUE(takesTheKeyboard(dynamic_cast<platform::QtInputLine&>(max->input())));
}

TEST_F(TypingTest, TabCompletesANickInTheLineAndKeepsTheKeyboardThere) {
    activateMainWindow();
    conversation::ChannelWindowWidget* widget = joinChannel("#x");
    ASSERT_NE(widget, nullptr);
    // The 353 names reply lists four members, two of them operators, and léa as UTF-8.
    peer->write(":srv 353 kim = #x :@kim @lee l\xc3\xa9"
                "a max\r\n");
    platform::QtInputLine& input = widget->input();
    ASSERT_TRUE(takesTheKeyboard(input));
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->nickList().model()->rowCount() == 4; }, Wait));
    // "l" matches both lee and léa; the first Tab gives lee with ": " added at the line's start.
    QTest::keyClicks(&input, "l");
    QTest::keyClick(&input, Qt::Key_Tab);
    EXPECT_EQ(input.QLineEdit::text(), "lee: ");
    EXPECT_EQ(QApplication::focusWidget(), &input) << "Tab stays in the line";
    // A second Tab cycles to the next match, replacing lee.
    QTest::keyClick(&input, Qt::Key_Tab);
    EXPECT_EQ(input.QLineEdit::text(), QString::fromUtf8("léa: "));
    // "léa: " is five characters but six UTF-8 bytes, so the caret must count characters.
    EXPECT_EQ(input.cursorPosition(), 5) << "after the blank, counted in characters";
    QTest::keyClicks(&input, "hi m");
    // A nick completed after the line's start gets only a blank, no colon.
    QTest::keyClick(&input, Qt::Key_Tab);
    EXPECT_EQ(input.QLineEdit::text(), QString::fromUtf8("léa: hi max "));
    QTest::keyClick(&input, Qt::Key_Return);
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG #x :l\xc3\xa9"
                                              "a: hi max "));
}

} // namespace
} // namespace parlox::app
