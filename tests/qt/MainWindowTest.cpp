// The whole program over a QTcpServer that plays the IRC server: the main window, its panel
// strip and the channel windows, driven as the user would.
#include "app/qt/Program.h"
#include "channels/qt/ChannelListWindow.h"
#include "conversation/ChannelWindow.h"
#include "conversation/PrivateWindow.h"
#include "conversation/qt/ChannelWindowWidget.h"
#include "platform/memory/ScriptedMessageBoxes.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/Twips.h"
#include "session/qt/StatusWindowWidget.h"
#include "support/LinkCatcher.h"
#include "support/ProgramOverFakeServer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QMdiSubWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace parlox::app {
namespace {

// Timeout in milliseconds for every wait below. Each qWaitFor keeps processing events until its
// condition holds or this time runs out, so a failing wait ends the test rather than hanging it.
constexpr int Wait = 5000;

// Fixture for tests that drive the whole program. The base class provides the running program, the
// server-side socket `peer` that server lines are written to, and `sent`, which collects what the
// program writes. Every helper waits by spinning the event loop, because the program only reacts
// to socket data and input while events are processed.
class MainWindowTest : public test::ProgramOverFakeServer {
protected:
    void SetUp() override {
        // If the base setup failed fatally, `program` and `peer` cannot be used, so the wait is
        // skipped and the test is reported as failed.
        ProgramOverFakeServer::SetUp();
        if (HasFatalFailure())
            return;
        // Each test starts only once the program has begun registering, so lines the tests send
        // reach a connection the program is already reading.
        ASSERT_TRUE(waitForLine("user "));
    }

    // Waits for a line from the program that begins with `start`; lines before it are passed
    // over.
    bool waitForLine(const QByteArray& start) {
        // An empty optional means no matching line arrived within Wait.
        return sent->waitForStart(start, Wait).has_value();
    }
    void send(const QByteArray& lines) {
        // Flushing puts the bytes on the socket now instead of leaving them buffered until a later
        // pass of the event loop.
        peer->write(lines);
        peer->flush();
    }
    // Joins the program's user to a channel with three members and waits for its window.
    conversation::ChannelWindow* joinChannel(const std::string& channel) {
        const QByteArray name = QByteArray::fromStdString(channel);
        // The JOIN names the program's own nick, kim, which opens the window. The 353 names reply
        // then lists three members, so a header of "Users: 3" shows that the names were applied
        // too, not just the join.
        send(":kim!k@host JOIN :" + name + "\r\n:irc.test 353 kim = " + name +
             " :@kim +lee max\r\n");
        conversation::ChannelWindow* window = nullptr;
        // This uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
        // returning void. On timeout the failure is recorded and the window last found, possibly
        // nullptr, is returned for the caller to check.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                window = program->directory().findChannelWindow(channel);
                return window && window->nickList().header() == "Users: 3";
            },
            Wait))
            << channel;
        return window;
    }
    QMdiSubWindow* subWindow(conversation::DirectoryWindow* window) {
        return program->subWindowOf(*window);
    }
    QMdiSubWindow* statusSubWindow() { return program->subWindowOf(program->statusWindow()); }
    // Waits for the private window of `nick` to show `text`.
    conversation::PrivateWindow* privateWindowShowing(const std::string& nick,
                                                      const std::string& text) {
        conversation::PrivateWindow* window = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                window = program->directory().findPrivateWindow(nick);
                // Both conditions are needed, because the window can exist before the message
                // carrying `text` has been added to it.
                return window && window->conversation().plainText().find(text) != std::string::npos;
            },
            Wait);
        // Returns nullptr on timeout even if a window was found, so callers need only one null
        // check.
        return shown ? window : nullptr;
    }
    // A window shown becomes the active one once the event that showed it has been handled.
    bool becomesActive(QMdiSubWindow* child) {
        return QTest::qWaitFor(
            [&] { return program->mainWindow().mdiArea().activeSubWindow() == child; }, Wait);
    }
    int windowsOfKind(conversation::WindowKind kind) {
        int count = 0;
        // Walks the whole directory, visiting status, channel and private windows alike and
        // comparing only their kind.
        for (std::size_t number = 0; number < program->directory().count(); ++number)
            count += program->directory().at(number).kind() == kind;
        return count;
    }
    // The server ends the connection; waits until the program has seen it.
    bool serverDisconnects() {
        // The program learns of the closed connection only when it next reads from the socket,
        // hence the wait.
        peer->disconnectFromHost();
        return QTest::qWaitFor([&] { return !program->connection().connected(); }, Wait);
    }
    int panelNumber(const std::string& text) {
        // These tests treat 0 as "no such panel". Status is panel 1 and the first channel is panel
        // 2.
        return program->mainWindow().panelStrip().findPanel(text);
    }
    void clickPanel(int index) {
        platform::QtPanelStrip& strip = program->mainWindow().panelStrip();
        // Clicks the centre of the panel's rectangle in strip coordinates, as a real click would,
        // so the strip's hit-testing is exercised too.
        QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.panelRect(index).center());
    }
};

// Renders the widget to an image and scans every pixel for an exact match, returning at the first
// one. Blended pixels of a nearby colour do not count, so the check needs some pixel drawn in
// exactly this colour.
bool showsColour(QWidget& widget, QColor colour) {
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

TEST_F(MainWindowTest, JoinNamesAndMessagesOpenAChannelWindowWithPanelNickListAndColours) {
    EXPECT_EQ(program->mainWindow().windowTitle(), "Parlox beta");
    platform::QtPanelStrip& strip = program->mainWindow().panelStrip();
    EXPECT_EQ(strip.panelText(1), "Status");
    EXPECT_EQ(strip.toolTip(1), "Status Window displays messages from server.");

    conversation::ChannelWindow* window = joinChannel("#x");
    ASSERT_NE(window, nullptr);
    // The literal is split after \x03 because a C++ hex escape takes every hex digit that follows,
    // so "\x034red" would be a single escape. Split this way, the line carries the colour code
    // followed by "4red words".
    send(":lee!l@host PRIVMSG #x :\x03"
         "4red words\r\n:max!m@host PRIVMSG #x :plain words\r\n");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->conversation().plainText().find("plain words") != std::string::npos; },
        Wait));

    EXPECT_EQ(window->frame().caption(), "Public Chat: #x");
    EXPECT_EQ(panelNumber("#x"), 2);
    EXPECT_EQ(window->nickList().header(), "Users: 3");
    // The colour code is dropped from the plain text, leaving "red words" after the nick.
    EXPECT_NE(window->conversation().plainText().find("<lee> red words"), std::string::npos);
    auto* widget = dynamic_cast<conversation::ChannelWindowWidget*>(subWindow(window)->widget());
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(showsColour(widget->view(), QColor(255, 0, 0))); // colour 4
    EXPECT_TRUE(showsColour(widget->view(), QColor(0, 0, 255))); // the nicks
    // The new window is the active one, and its panel says so.
    EXPECT_TRUE(becomesActive(subWindow(window)));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return strip.bevel(2) == platform::PanelBevel::Inset; }, Wait));
    EXPECT_EQ(strip.bevel(1), platform::PanelBevel::Raised);
}

TEST_F(MainWindowTest, TheNickListShowsOperatorsThenVoicedThenTheRestByNameAsMembersChange) {
    conversation::ChannelWindow* window = joinChannel("#x");
    ASSERT_NE(window, nullptr);
    auto* widget = dynamic_cast<conversation::ChannelWindowWidget*>(subWindow(window)->widget());
    ASSERT_NE(widget, nullptr);
    platform::QtListView& list = widget->nickList();
    // Reads the rows top to bottom as the view's model presents them, so the order checked is the
    // order the user sees.
    const auto shown = [&] {
        QStringList rows;
        for (int row = 0; row < list.model()->rowCount(); ++row)
            rows.push_back(list.model()->index(row, 0).data().toString());
        return rows;
    };
    const auto shows = [&](const QStringList& expected) {
        // Names replies and mode changes are handled as their lines arrive, so the rows are polled
        // until they match.
        return QTest::qWaitFor([&] { return shown() == expected; }, Wait);
    };
    // "@kim +lee max" is listed; more arrive, then modes, a nick change, a join and a quit.
    send(":irc.test 353 kim = #x :zed +Bob amy @Yan\r\n");
    // Operators kim and Yan come first, then voiced Bob and lee, then amy, max and zed. Within
    // each group names sort without regard to case, so kim comes before Yan and Bob before lee.
    EXPECT_TRUE(shows({"kim", "Yan", "Bob", "lee", "amy", "max", "zed"}))
        << shown().join(' ').toStdString();
    // Traced: -o+v takes operator from kim and gives voice to zed. Then amy becomes Abby, al joins
    // without a prefix and max quits. That leaves Yan as the only operator; Bob, lee and zed
    // voiced; and Abby, al and kim plain, with "abby" before "al" since b sorts before l.
    send(":kim!k@host MODE #x -o+v kim zed\r\n:amy!a@host NICK :Abby\r\n"
         ":al!a@host JOIN #x\r\n:max!m@host QUIT :bye\r\n");
    EXPECT_TRUE(shows({"Yan", "Bob", "lee", "zed", "Abby", "al", "kim"}))
        << shown().join(' ').toStdString();
    // The operator's entry keeps its leading blank; it is not shown as an indent.
    EXPECT_EQ(list.entry(list.find("yan")).text, " Yan");
    // What the user selects is the member shown there.
    const QModelIndex zed = list.model()->index(3, 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(zed).center());
    EXPECT_EQ(list.selectedText(), "zed");
}

TEST_F(MainWindowTest, TheRoomsButtonOpensTheChannelListWhichTheRepliesFillAndClosingEmpties) {
    channels::ChannelListWindow& list = program->channelListWindow();
    // Replies that come before the list is opened wait in it.
    send(":irc.test 322 kim #early 50 :first\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.list().table().size() == 1; }, Wait));
    EXPECT_FALSE(list.isOpen());

    program->mainWindow().roomsAction().trigger();
    // Opening the list sends a "List" request to the server. The window then becomes the active
    // child under the title checked below.
    ASSERT_TRUE(waitForLine("List"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.isOpen(); }, Wait));
    EXPECT_EQ(program->mainWindow().mdiArea().activeSubWindow()->windowTitle(), "Channels List");
    // The literal is split after \x03 as in the first test. The 323 end-of-list reply follows the
    // entry.
    send(":irc.test 322 kim #big 500 :\x03"
         "4red\x03 topic\r\n:irc.test 323 kim :End\r\n");
    // Two rows: #early from before the list was opened and #big from now.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.view().model()->rowCount() == 2; }, Wait));
    // Column 2 holds the topic with its colour codes removed.
    EXPECT_EQ(list.view().model()->index(1, 2).data().toString(), "red topic");
    // The status window does not show them.
    EXPECT_EQ(program->statusWindow().conversation().plainText().find("#big"), std::string::npos);

    // Closing the active child, here the channel list, clears the stored table, so entries from
    // one listing do not carry into the next.
    program->mainWindow().mdiArea().activeSubWindow()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.isOpen(); }, Wait));
    EXPECT_EQ(list.list().table().size(), 0u);
}

TEST_F(MainWindowTest, ChannelWindowControlsFollowTheWindowsSizeInsideIt) {
    conversation::ChannelWindow* window = joinChannel("#x");
    ASSERT_NE(window, nullptr);
    QMdiSubWindow* child = subWindow(window);
    auto* widget = dynamic_cast<conversation::ChannelWindowWidget*>(child->widget());
    ASSERT_NE(widget, nullptr);

    // Opened at its design size; the first resize keeps it there.
    EXPECT_EQ(child->size(), QSize(9270 / 15, 5820 / 15));
    const QRect input = widget->input().geometry();
    // Traced: y is (5820 − 930 − 100) / 15 = 4790 / 15 = 319 and the width is (9270 − 2200) / 15 =
    // 7070 / 15 = 471, both rounded down by integer division.
    EXPECT_EQ(input.y(), (5820 - 930 - 100) / 15);
    EXPECT_EQ(input.width(), (9270 - 2200) / 15);
    // Nothing is cut off at the bottom or the right.
    const QRect inside = widget->rect();
    // Each control's rectangle, in the widget's coordinates, must lie wholly inside the widget.
    // The class name identifies the failing control in the message.
    for (QWidget* control :
         {static_cast<QWidget*>(&widget->input()), static_cast<QWidget*>(&widget->colorBox()),
          static_cast<QWidget*>(&widget->view()), static_cast<QWidget*>(&widget->nickList())})
        EXPECT_TRUE(inside.contains(control->geometry())) << control->metaObject()->className();
    EXPECT_EQ(widget->colorBox().count(), 15);

    // Maximised, the controls spread over the larger window.
    child->showMaximized();
    // Maximising one child is recorded in the program's layout state, and the program reads that
    // state when it opens later channel windows.
    EXPECT_TRUE(program->state().layout.childrenMaximized);
    const QSize outer = child->size();
    // The outer width is multiplied back by 15 before the fixed amount is taken off. For an
    // 800-pixel window, the input is (12000 − 2200) / 15 = 653 wide and the view is (12000 − 2065)
    // / 15 = 662 wide.
    EXPECT_EQ(widget->input().width(), (outer.width() * 15 - 2200) / 15);
    EXPECT_EQ(widget->view().width(), (outer.width() * 15 - (1815 + 250)) / 15);

    // A channel window opened now opens maximised, in front.
    conversation::ChannelWindow* next = joinChannel("#y");
    ASSERT_NE(next, nullptr);
    // Because childrenMaximized is still set, #y opens maximised. It must also be visible and
    // become the active child.
    EXPECT_TRUE(subWindow(next)->isMaximized());
    EXPECT_TRUE(subWindow(next)->isVisible());
    EXPECT_TRUE(becomesActive(subWindow(next)));
    EXPECT_TRUE(program->state().layout.childrenMaximized);

    // Restored, it takes the common normal size, and so does every other channel window.
    subWindow(next)->showNormal();
    EXPECT_FALSE(program->state().layout.childrenMaximized);
    // Restoring one channel window clears the flag and gives every channel window 618 by 388,
    // including the first one, which had been maximised.
    EXPECT_EQ(subWindow(next)->size(), QSize(9270 / 15, 5820 / 15));
    EXPECT_EQ(child->size(), QSize(9270 / 15, 5820 / 15));
    EXPECT_FALSE(child->isMaximized());
}

TEST_F(MainWindowTest, TheTopicShowsInALineAboveTheViewWhileThereIsOne) {
    conversation::ChannelWindow* window = joinChannel("#x");
    ASSERT_NE(window, nullptr);
    auto* widget = dynamic_cast<conversation::ChannelWindowWidget*>(subWindow(window)->widget());
    ASSERT_NE(widget, nullptr);
    platform::QtTextLine& topic = widget->topicLine();
    // The view's rectangle with no topic, kept to check that the topic line takes its room and
    // later gives it back.
    const QRect wholeView = widget->view().geometry();
    EXPECT_FALSE(topic.isVisibleTo(widget));

    // The topic has bold around the address and a struck run, marked by \x02 and \x1e, then
    // literal angle brackets. fullText drops the codes but keeps the two spaces and the tags as
    // typed.
    send(":irc.test 332 kim #x :Rules: \x02www.example.org\x02 \x1e"
         "old\x1e  <b>new</b>\r\n");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return topic.fullText() == "Rules: www.example.org old  <b>new</b>"; }, Wait));
    EXPECT_TRUE(topic.isVisibleTo(widget));
    const QRect line = topic.geometry();
    const QRect view = widget->view().geometry();
    // Above the view, as wide as it; the view starts lower by the line's height, and nothing
    // else moves.
    EXPECT_EQ(line, QRect(wholeView.left(), 0, wholeView.width(), line.height()));
    EXPECT_GE(line.height(), topic.fontMetrics().height());
    EXPECT_FALSE(line.intersects(view));
    // The view's top moves down by exactly the line's height while its bottom stays in place.
    EXPECT_EQ(view, wholeView.adjusted(0, line.height(), 0, 0));
    // The nick list still starts at the top, so only the view gives up room.
    EXPECT_EQ(widget->nickList().geometry().top(), 0);
    // The address is a link, the struck text struck; tags in the text are text.
    const QString shown = topic.text();
    EXPECT_TRUE(shown.contains("<a href=\"http://www.example.org\">")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("line-through")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("&lt;b&gt;new&lt;/b&gt;")) << shown.toStdString();
    EXPECT_FALSE(topic.elided());

    // A click on the link opens it in the desktop's browser.
    test::LinkCatcher browser;
    // Routing http through the catcher lets the test see which URL a click would open without
    // starting a browser. Its "open" slot receives the URL.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    QFont bold = topic.font();
    bold.setBold(true);
    // Aims inside the link. The address is bold, so the point is the width of "Rules: " in the
    // normal font, plus the width of "www" in bold, plus the label's margin, halfway down the
    // line.
    const QPoint onLink(topic.fontMetrics().horizontalAdvance("Rules: ") +
                            QFontMetrics(bold).horizontalAdvance("www") + topic.margin(),
                        topic.height() / 2);
    QTest::mouseClick(&topic, Qt::LeftButton, {}, onLink);
    // The handler is removed at once so that it does not affect later tests.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    EXPECT_EQ(browser.opened, (std::vector<QUrl>{QUrl("http://www.example.org")}));

    // A long topic stays on its line, cut with an ellipsis, whole in the tooltip.
    const QByteArray words = QByteArray("word ").repeated(200) + "end";
    send(":amy!a@host TOPIC #x :" + words + "\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return topic.fullText().endsWith("end"); }, Wait));
    EXPECT_TRUE(topic.elided());
    EXPECT_TRUE(topic.text().contains(QChar(0x2026)));
    EXPECT_TRUE(topic.toolTip().contains("word end"));
    // Eliding keeps the topic on one line, so neither the line nor the view changes size.
    EXPECT_EQ(topic.geometry(), line);
    EXPECT_EQ(widget->view().geometry(), view);

    // No topic: the line goes and the view has its room back.
    send(":amy!a@host TOPIC #x :\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !topic.isVisibleTo(widget); }, Wait));
    EXPECT_EQ(widget->view().geometry(), wholeView);
}

TEST_F(MainWindowTest, ClickingAPanelBringsItsWindowForwardAndBringsBackAMinimisedOne) {
    conversation::ChannelWindow* x = joinChannel("#x");
    conversation::ChannelWindow* y = joinChannel("#y");
    ASSERT_TRUE(x && y);
    QMdiArea& area = program->mainWindow().mdiArea();
    // #y was joined last and becomes active; waiting here makes the panel click below start from a
    // known active window.
    ASSERT_TRUE(becomesActive(subWindow(y)));

    // QTest delivers the click synchronously, so the active window can be checked right away.
    clickPanel(panelNumber("#x"));
    EXPECT_EQ(area.activeSubWindow(), subWindow(x));
    platform::QtPanelStrip& strip = program->mainWindow().panelStrip();
    EXPECT_EQ(strip.bevel(panelNumber("#x")), platform::PanelBevel::Inset);
    EXPECT_EQ(strip.bevel(panelNumber("#y")), platform::PanelBevel::Raised);

    // Minimising hides the window; its panel shows it again, in its normal state.
    subWindow(y)->showMinimized();
    // Minimising hides the child instead of leaving a minimised title bar, so its panel is the way
    // back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !subWindow(y)->isVisible(); }, Wait));
    clickPanel(panelNumber("#y"));
    EXPECT_TRUE(subWindow(y)->isVisible());
    EXPECT_FALSE(subWindow(y)->isMinimized());
    EXPECT_TRUE(becomesActive(subWindow(y)));

    clickPanel(panelNumber("Status"));
    EXPECT_TRUE(becomesActive(statusSubWindow()));
}

TEST_F(MainWindowTest, ClosingAChannelWindowSendsOnePartNamingItsBytesAndDropsItsPanel) {
    // The names are plain ASCII, then "caf" with the single byte 0xE9 (not valid UTF-8 on its
    // own), then "caf" with the two-byte UTF-8 sequence C3 A9. Each PART must carry the same bytes
    // that its JOIN used.
    for (const std::string channel : {"#x", "#caf\xE9", "#caf\xC3\xA9"}) {
        conversation::ChannelWindow* window = joinChannel(channel);
        ASSERT_NE(window, nullptr) << channel;
        // QPointer becomes null when the subwindow is deleted, which lets the test observe the
        // deferred deletion.
        QPointer<QMdiSubWindow> child = subWindow(window);
        child->close();
        // The directory entry and the panel are gone as soon as close returns, while the subwindow
        // itself is deleted later.
        EXPECT_EQ(program->directory().findChannelWindow(channel), nullptr) << channel;
        EXPECT_EQ(panelNumber(channel), 0) << channel;
        ASSERT_TRUE(QTest::qWaitFor([&] { return child.isNull(); }, Wait)) << channel;

        // A marker sent afterwards: every line of the close has arrived before it.
        program->connection().sendLine("MARKER");
        ASSERT_TRUE(waitForLine("MARKER"));
        EXPECT_EQ(sent->all().count(QByteArray::fromStdString("PART " + channel)), 1) << channel;
    }

    // Not connected any more: nothing is sent, but the panel still goes with its window.
    conversation::ChannelWindow* window = joinChannel("#y");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(serverDisconnects());
    subWindow(window)->close();
    EXPECT_EQ(panelNumber("#y"), 0);
    // Only Status is left, because the three channel windows from the loop were closed.
    EXPECT_EQ(program->mainWindow().panelStrip().panelCount(), 1);
}

TEST_F(MainWindowTest, ChannelsWhoseNamesOverlapGetAWindowAndAPanelEach) {
    // Some names are prefixes of others, so a lookup that matched on prefixes would reuse a
    // window.
    for (const std::string channel : {"#abc", "#ab", "#linux-dev", "#linux", "#par"})
        ASSERT_NE(joinChannel(channel), nullptr) << channel;
    EXPECT_EQ(windowsOfKind(conversation::WindowKind::Channel), 5);
    // Six panels: Status plus one for each channel.
    EXPECT_EQ(program->mainWindow().panelStrip().panelCount(), 6);
    // The lookup ignores case, while the caption keeps the spelling from the JOIN.
    EXPECT_EQ(program->directory().findChannelWindow("#AB")->frame().caption(), "Public Chat: #ab");
}

TEST_F(MainWindowTest, APrivateWindowFromANickThatIsNotUtf8IsFoundAgainAndItsPanelGoesWithIt) {
    // The nick contains the single byte 0xE9, so it is not valid UTF-8.
    const std::string nick = "j\xE9r";
    for (const char* text : {"one", "two", "three"})
        send(":j\xE9r!j@host PRIVMSG kim :" + QByteArray(text) + "\r\n");
    conversation::PrivateWindow* window = privateWindowShowing(nick, "three");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(windowsOfKind(conversation::WindowKind::Private), 1);
    // The title shows the character in its UTF-8 form, C3 A9, while the panel is still found by
    // the raw nick bytes.
    EXPECT_EQ(subWindow(window)->windowTitle(), QString::fromUtf8("j\xC3\xA9r"));
    ASSERT_NE(panelNumber(nick), 0);

    // Closed, it is found no more at once, and its panel goes.
    QPointer<QMdiSubWindow> child = subWindow(window);
    child->close();
    // The directory stops finding the window as soon as close returns, although the subwindow is
    // deleted later.
    EXPECT_EQ(program->directory().findPrivateWindow(nick), nullptr);
    EXPECT_EQ(panelNumber(nick), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return child.isNull(); }, Wait));

    // The next message opens a new window with one panel; "J\xE9R" is the same user.
    send(":J\xE9R!j@host PRIVMSG kim :again\r\n");
    ASSERT_NE(privateWindowShowing(nick, "again"), nullptr);
    EXPECT_EQ(windowsOfKind(conversation::WindowKind::Private), 1);
    // Two panels, Status and the new private window, so the closed window's panel did not come
    // back.
    EXPECT_EQ(program->mainWindow().panelStrip().panelCount(), 2);
}

TEST_F(MainWindowTest, ClosingTheStatusWindowHidesItAndItsPanelBringsItBack) {
    QPointer<QMdiSubWindow> status = statusSubWindow();
    ASSERT_TRUE(status);
    // Closing Status hides it instead of deleting it.
    status->close();
    // Gives any deferred deletion a chance to run, so the null check below would catch one.
    QTest::qWait(50);
    ASSERT_FALSE(status.isNull());
    EXPECT_FALSE(status->isVisible());

    // The server's lines for it are still shown.
    send(":irc.test NOTICE kim :still here\r\nPING :alive\r\n");
    // PONG is written only after the program has read the PING that followed the NOTICE. So the
    // NOTICE was handled while the window was hidden.
    ASSERT_TRUE(waitForLine("PONG"));
    clickPanel(panelNumber("Status"));
    EXPECT_TRUE(status->isVisible());
    // Its contents come back with it, not an empty frame.
    auto* contents = static_cast<session::StatusWindowWidget*>(status->widget());
    EXPECT_TRUE(contents->isVisible());
    EXPECT_TRUE(contents->view().isVisible());
    EXPECT_TRUE(becomesActive(status));
    send(":irc.test NOTICE kim :back again\r\n");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return program->statusWindow().conversation().plainText().find("back again") !=
                   std::string::npos;
        },
        Wait));
}

TEST_F(MainWindowTest, AWindowClosedWhileAMenuOverItIsOpenIsDeletedOnlyAfterTheMenuHasClosed) {
    conversation::ChannelWindow* window = joinChannel("#x");
    ASSERT_NE(window, nullptr);
    QPointer<QMdiSubWindow> child = subWindow(window);
    auto* widget = static_cast<conversation::ChannelWindowWidget*>(child->widget());
    QTreeView& nicks = widget->nickList();
    // Selects the first member so that the right click below opens the menu on a nick.
    nicks.setCurrentIndex(nicks.model()->index(0, 0));

    // While the nick menu is open the window is closed, and the menu's event loop runs on.
    QTimer::singleShot(0, child, [&] { child->close(); });
    // After 100 ms, closes whatever popup is open, which ends the menu's loop and lets mouseClick
    // return.
    QTimer::singleShot(100, [] {
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    });
    const QPoint row = nicks.visualRect(nicks.model()->index(0, 0)).center();
    // mouseClick returns only once the menu's loop has ended. By then the window was closed while
    // the menu was open, and the menu has closed too.
    QTest::mouseClick(nicks.viewport(), Qt::RightButton, {}, row);
    // The nick remembered for the menu is cleared once the menu closes.
    EXPECT_EQ(program->state().globalListMenu, "");
    EXPECT_EQ(program->directory().findChannelWindow("#x"), nullptr);
    // Only now, with the menu gone, is the subwindow deleted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return child.isNull(); }, Wait));
}

TEST_F(MainWindowTest, CtrlWAndCtrlF4CloseTheActiveChildWindow) {
    MainWindow& main = program->mainWindow();
    // The shortcuts reach the child only while the main window is the active top-level window.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // Each key combination is tried on a fresh #x window, because the previous combination closed
    // its window.
    for (const QKeyCombination keys :
         {Qt::ControlModifier | Qt::Key_W, Qt::ControlModifier | Qt::Key_F4}) {
        conversation::ChannelWindow* window = joinChannel("#x");
        ASSERT_NE(window, nullptr);
        QPointer<QMdiSubWindow> child = subWindow(window);
        ASSERT_TRUE(becomesActive(child));
        // The combination is split into key and modifiers, the form keyClick takes, and sent to
        // the child's widget.
        QTest::keyClick(child->widget(), keys.key(), keys.keyboardModifiers());
        EXPECT_TRUE(QTest::qWaitFor([&] { return child.isNull(); }, Wait));
        EXPECT_EQ(program->directory().findChannelWindow("#x"), nullptr);
    }
}

TEST_F(MainWindowTest, CascadeLeavesEveryWindowAtItsNormalSizeOverlappingTheOneBefore) {
    ASSERT_NE(joinChannel("#x"), nullptr);
    conversation::ChannelWindow* y = joinChannel("#y");
    ASSERT_NE(y, nullptr);
    send(":lee!l@host PRIVMSG kim :hello\r\n");
    ASSERT_NE(privateWindowShowing("lee", "hello"), nullptr);
    MainWindow& main = program->mainWindow();

    // From tiles, with one of them maximised.
    main.tile(Tiling::Horizontal);
    subWindow(y)->showMaximized();
    main.cascade();

    const QSize channel(9270 / 15, 5820 / 15);
    const QSize privateSize(conversation::PrivateWindow::NormalSize.width / 15,
                            conversation::PrivateWindow::NormalSize.height / 15);
    // In creation order: Status, #x, #y, then the private window opened by lee's message.
    const QList<QMdiSubWindow*> windows = main.mdiArea().subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(windows.size(), 4);
    const QRect area = main.mdiArea().viewport()->rect();
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* child = windows[i];
        EXPECT_FALSE(child->isMaximized()) << i;
        // Only the private window, at index 3, has its own normal size. Status and both channels
        // come out at 618 by 388.
        EXPECT_EQ(child->size(), i == 3 ? privateSize : channel) << i;
        EXPECT_TRUE(area.contains(child->geometry())) << i;
        if (i > 0) {
            // Each window sits right of and below the one before it and overlaps it.
            EXPECT_GT(child->x(), windows[i - 1]->x()) << i;
            EXPECT_GT(child->y(), windows[i - 1]->y()) << i;
            EXPECT_TRUE(child->geometry().intersects(windows[i - 1]->geometry())) << i;
        }
    }
    // Cascading also clears the maximised flag.
    EXPECT_FALSE(program->state().layout.childrenMaximized);
}

TEST_F(MainWindowTest, AWindowRestoredAfterChannelWindowsWereMaximisedFitsTheChildArea) {
    conversation::ChannelWindow* x = joinChannel("#x");
    ASSERT_NE(x, nullptr);
    subWindow(x)->showMaximized();
    const QRect area = program->mainWindow().mdiArea().viewport()->rect();

    // Status is brought forward while #x is maximised, so QMdiArea shows it maximised as well.
    clickPanel(panelNumber("Status"));
    QMdiSubWindow* status = statusSubWindow();
    ASSERT_TRUE(status->isMaximized());
    status->showNormal();
    // The restored window must lie inside the viewport, and the input at the bottom of its
    // contents must not be cut off.
    EXPECT_TRUE(area.contains(status->geometry())) << status->geometry().height();
    auto* statusWidget = static_cast<session::StatusWindowWidget*>(status->widget());
    EXPECT_LE(statusWidget->input().geometry().bottom(), statusWidget->rect().bottom())
        << statusWidget->input().geometry().bottom() << " " << statusWidget->rect().bottom();

    // A channel window opened meanwhile opens maximised; restored, it fits too.
    subWindow(x)->showMaximized();
    conversation::ChannelWindow* y = joinChannel("#y");
    ASSERT_NE(y, nullptr);
    ASSERT_TRUE(subWindow(y)->isMaximized());
    program->state().layout.panelStripActive = true; // restored from the strip: keeps its size
    subWindow(y)->showNormal();
    EXPECT_TRUE(area.contains(subWindow(y)->geometry())) << subWindow(y)->geometry().height();
}

TEST_F(MainWindowTest, NickIdentifyAndOperatorAreAvailableOnlyWhileConnected) {
    MainWindow& main = program->mainWindow();
    EXPECT_TRUE(main.nickIdentifyAction().isEnabled());
    EXPECT_TRUE(main.operatorAction().isEnabled());
    // Both actions were enabled right after registration; the server closing the connection
    // disables them.
    ASSERT_TRUE(serverDisconnects());
    EXPECT_FALSE(main.nickIdentifyAction().isEnabled());
    EXPECT_FALSE(main.operatorAction().isEnabled());
}

TEST_F(MainWindowTest, ClosingTheMainWindowOrExitWhileConnectedAsks) {
    MainWindow& main = program->mainWindow();
    // The scripted message box answers no, so close returns false and the window stays up.
    boxes.answer = false;
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(programEnds, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], "Parlox is currently connected to server.You still want to quit?");

    // Exit asks the same question in a second box and, refused again, ends nothing.
    main.exitAction().trigger();
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(boxes.shown.size(), 2u);

    boxes.answer = true;
    // Once the box answers yes, the program ends exactly once and is no longer connected.
    main.exitAction().trigger();
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(program->connected());
}

TEST_F(MainWindowTest, ShowMenuEntriesFlipAndAreWrittenAtOnce) {
    QAction& join = program->mainWindow().showAction(ShowEntry::Join);
    QAction& leave = program->mainWindow().showAction(ShowEntry::Leave);
    EXPECT_TRUE(join.isChecked()); // the defaults, applied at load
    EXPECT_FALSE(leave.isChecked());

    // Triggering a checkable action flips it, and each flip is written to the settings store
    // straight away.
    join.trigger();
    leave.trigger();
    EXPECT_FALSE(join.isChecked());
    EXPECT_TRUE(leave.isChecked());
    EXPECT_FALSE(program->state().show.join);
    platform::QtSettingsStore settings;
    // "?" comes back only when a key is missing, so these reads show the values were written, as
    // the strings "True" and "False".
    EXPECT_EQ(settings.read("show", "join", "?"), "False");
    EXPECT_EQ(settings.read("show", "leave", "?"), "True");
    join.trigger();
    EXPECT_EQ(settings.read("show", "join", "?"), "True");
    leave.trigger(); // leaves the settings as the other tests expect them
}

} // namespace
} // namespace parlox::app
