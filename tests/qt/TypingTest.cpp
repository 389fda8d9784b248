// Typing into the whole program's channel and status windows with the keyboard and the mouse,
// against a QTcpServer that plays the IRC server.
#include "app/qt/Program.h"
#include "conversation/ChannelWindow.h"
#include "conversation/qt/ChannelWindowWidget.h"
#include "platform/memory/ScriptedMessageBoxes.h"
#include "session/qt/StatusWindowWidget.h"
#include "support/ProgramOverFakeServer.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace parlox::app {
namespace {

constexpr int Wait = 5000;

class TypingTest : public test::RegisteredProgram {
protected:
    // Joins the user to a channel and returns its window's widget.
    conversation::ChannelWindowWidget* joinChannel(const QByteArray& channel) {
        peer->write(":kim!k@host JOIN :" + channel + "\r\n");
        conversation::ChannelWindow* window = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                window = program->directory().findChannelWindow(channel.toStdString());
                return window != nullptr;
            },
            Wait));
        if (!window)
            return nullptr;
        return dynamic_cast<conversation::ChannelWindowWidget*>(
            program->subWindowOf(*window)->widget());
    }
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
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG #x :hello w\xc3\xb6rld"));
    EXPECT_EQ(input.QLineEdit::text(), QString());
    auto& window = *program->directory().findChannelWindow("#x");
    EXPECT_TRUE(shows(window, "<kim> hello wörld"));

    QTest::keyClicks(&input, "/me waves");
    QTest::keyClick(&input, Qt::Key_Enter);
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG #x :\x01"
                                              "ACTION waves\x01"));
    EXPECT_TRUE(shows(window, "kim---> waves"));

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
    input.setCursorPosition(1);
    QTest::keyClick(&input, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(input.text(), "a\x02"
                            "b");
    EXPECT_EQ(input.cursorPosition(), 3) << "the caret goes to the end";
    QTest::keyClick(&input, Qt::Key_U, Qt::ControlModifier);
    QTest::keyClick(&input, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClicks(&input, "4red");
    EXPECT_EQ(input.text(), "a\x02"
                            "b\x1f\x03"
                            "4red");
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
    QGuiApplication::clipboard()->setText("one\n/quit bye\r\ntwo");
    widget->input().paste();
    QTest::keyClick(&widget->input(), Qt::Key_Return);
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG #x :one"));
    EXPECT_EQ(nextLine(""), QByteArray("PRIVMSG #x :/quit bye"));
    EXPECT_EQ(nextLine(""), QByteArray("PRIVMSG #x :two"));
}

TEST_F(TypingTest, TheInputLineTakesNoMoreThan1024Characters) {
    conversation::ChannelWindowWidget* widget = joinChannel("#x");
    ASSERT_NE(widget, nullptr);
    widget->input().setText(std::string(1020, 'a'));
    QTest::keyClicks(&widget->input(), "bbbbbbbb");
    EXPECT_EQ(widget->input().QLineEdit::text(), QString(1020, 'a') + "bbbb");
}

TEST_F(TypingTest, TheBoldButtonSendsTheLineInTheChosenColour) {
    conversation::ChannelWindowWidget* widget = joinChannel("#x");
    ASSERT_NE(widget, nullptr);
    widget->colorBox().setCurrentIndex(3); // colour 4, red
    QTest::keyClicks(&widget->input(), "hi");
    QTest::mouseClick(&widget->boldButton(), Qt::LeftButton);
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG #x :\x02\x03"
                                              "4hi\x03"));
    EXPECT_EQ(widget->input().QLineEdit::text(), QString());
    EXPECT_TRUE(shows(*program->directory().findChannelWindow("#x"), "<kim>hi"));
    QTest::keyClicks(&widget->input(), "waves");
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
    input.setText(std::string());
    QTest::keyClicks(&input, "/join help");
    QTest::keyClick(&input, Qt::Key_Return);
    EXPECT_EQ(nextLine("join"), QByteArray("join #help"));
    EXPECT_EQ(input.QLineEdit::text(), QString());

    QTest::keyClicks(&input, "hello");
    QTest::keyClick(&input, Qt::Key_Return);
    EXPECT_TRUE(shows(program->statusWindow(), "The status window has no one to talk to"));
    // Nothing went out for it: the next line the server gets is the next command.
    QTest::keyClicks(&input, "/whois lee");
    QTest::keyClick(&input, Qt::Key_Return);
    EXPECT_EQ(nextLine(""), QByteArray("whois lee"));
}

} // namespace
} // namespace parlox::app
