/*
 * Tests of the status window and the server connection behind it, run over StatusRig's in-memory
 * socket and hand-fired timers, or over EngineRig when the whole protocol engine must handle the
 * lines. Each test plays the server by completing the connect, feeding bytes and closing the peer,
 * then compares the exact bytes sent, the view's text and the calls the window made on its host.
 * No test reaches a real network or clock, so every step happens at the moment the test calls it.
 */
#include "StatusRig.h"

#include "irc/WordFilter.h"
#include "settings/SettingsKeys.h"

#include <gtest/gtest.h>

using namespace parlox;
using parlox::test::EngineRig;
using parlox::test::StatusRig;

namespace {

// The filter value "1" and the whisper value "True" both read as on, while the URL filter, never
// written, stays off; the view ends with an empty item after the welcome line.
TEST(StatusWindow, LoadShowsTheWelcomeLineWithTheFirstPictureAndReadsTheFilters) {
    StatusRig rig;
    rig.state.connection.nick = "kim";
    rig.settings.write("filter", "filter", "1");
    rig.settings.write("filter", "whisper", "True");
    rig.status.load(settings::SettingsReader(rig.settings));

    using Item = platform::MemoryRichTextView::Item;
    EXPECT_EQ(rig.view.items(),
              (std::vector<Item>{{"Welcome to Parlox version 1.4", 0, {}}, {"", 1, {}}}));
    EXPECT_EQ(rig.connection.nicko(), "kim");
    EXPECT_TRUE(rig.state.filter.filterWords);
    EXPECT_FALSE(rig.state.filter.filterUrl);
    EXPECT_TRUE(rig.state.filter.disableWhispers);
    EXPECT_EQ(rig.frame.caption(), "Status Window");
    EXPECT_EQ(rig.input.text(), "Parlox status window...");
}

// The server password is put in state directly, as a Connect would; nothing goes out until the
// socket completes its connect, and then pass, nick and user follow in that order, each ended by
// CRLF.
TEST(StatusWindow, ConnectSendsTheRegistrationByteForByte) {
    StatusRig rig;
    rig.state.connection.serverPass = "lantern"; // as a Connect sets it
    rig.connection.setNicko("kim");
    rig.connection.setUser("kim myhost irc.example.net :Kim Doe");
    rig.connection.connectTo("irc.example.net", 6667);
    EXPECT_EQ(rig.socket().host(), "irc.example.net");
    EXPECT_EQ(rig.socket().port(), 6667);

    rig.socket().completeConnect();
    EXPECT_EQ(rig.socket().sent(),
              "pass lantern\r\nnick kim\r\nuser kim myhost irc.example.net :Kim Doe\r\n");
    EXPECT_EQ(rig.view.plainText(), "Connected to IRC server\r\n");
    EXPECT_EQ(rig.host.calls, (std::vector<std::string>{"stopConnectRetry", "enableServerCommands",
                                                        "hideOptionsAndAbout"}));
}

// The socket never completes a connect here, so Register and join write nothing and join does not
// start timerx.
TEST(StatusWindow, NothingIsSentWhileNotConnected) {
    StatusRig rig;
    rig.connection.Register();
    rig.status.join();
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_FALSE(rig.timerx().enabled());
}

// The line break is dropped rather than sent, so "kim\r\nQUIT :bye" goes out as "nick kimQUIT
// :bye" and no second command line can begin.
TEST(StatusWindow, NickWithLineBreaksCannotSmuggleASecondCommand) {
    StatusRig rig;
    rig.connect();
    rig.connection.setNicko("kim\r\nQUIT :bye");
    rig.connection.Register();
    EXPECT_EQ(rig.socket().sent().find("\r\nQUIT"), std::string::npos);
    EXPECT_NE(rig.socket().sent().find("nick kimQUIT :bye\r\n"), std::string::npos);
}

// How the nick password may travel.
enum class Link { Plain, PlainAllowed, Encrypted };

// One row of the join table: the channel list as the user typed it, the nick password, how the
// link may carry that password, the exact bytes expected, and whether the window must note the
// password was held back.
struct JoinCase {
    std::string channels;
    std::string password;
    Link link;
    std::string sent;
    bool toldNotSent = false; // the status window says why the password stayed home
};

class StatusWindowJoin : public testing::TestWithParam<JoinCase> {};

// Only the Encrypted case opens the connection through connectAs with its last field true;
// PlainAllowed differs from Plain only by saslWithoutTls. Every case expects join to start timerx
// at 1000 ms.
TEST_P(StatusWindowJoin, JoinsTheProductChannelFirstAndIdentifiesOnlyWithAPasswordThatMayTravel) {
    const JoinCase& c = GetParam();
    StatusRig rig;
    if (c.link == Link::Encrypted)
        ASSERT_TRUE(
            rig.connection.connectAs({"irc.example.org", 6697, "kim", "", "kim", "", true}));
    rig.connect();
    rig.connection.setNicko("kim");
    rig.state.connection.channel = c.channels;
    rig.state.connection.pass = c.password;
    rig.state.connection.saslWithoutTls = c.link == Link::PlainAllowed;
    rig.status.join();
    EXPECT_EQ(rig.socket().sent(), c.sent);
    EXPECT_EQ(rig.view.plainText().find("Not identifying the nick") != std::string::npos,
              c.toldNotSent);
    EXPECT_TRUE(rig.timerx().enabled());
    EXPECT_EQ(rig.timerx().interval(), 1000);
}

// Example for row five: "#a[1],#A{1},#PARLOX,#b,#a[1]" gives "#parlox,#a[1],#b", because under IRC
// case folding "#A{1}" equals "#a[1]", "#PARLOX" is the product channel already put first, and the
// last "#a[1]" repeats. Empty entries from stray commas are skipped. Test names are Case0, Case1
// and so on, by index.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusWindowJoin,
    testing::Values(JoinCase{"#a,#b", "secret", Link::Encrypted,
                             "join #parlox,#a,#b\r\nnickserv identify kim secret\r\n"},
                    JoinCase{"#a,#b", "secret", Link::PlainAllowed,
                             "join #parlox,#a,#b\r\nnickserv identify kim secret\r\n"},
                    // Never in the clear without the user's leave.
                    JoinCase{"#a,#b", "secret", Link::Plain, "join #parlox,#a,#b\r\n", true},
                    // Each channel is named once, letters compared as IRC compares them; without a
                    // password nothing is sent to the nick service.
                    JoinCase{"#Parlox", "", Link::Encrypted, "join #parlox\r\n"},
                    JoinCase{"#a[1],#A{1},#PARLOX,#b,#a[1]", "", Link::Plain,
                             "join #parlox,#a[1],#b\r\n"},
                    JoinCase{"", "", Link::Plain, "join #parlox\r\n"},
                    JoinCase{",#a,,#ab,", "", Link::Plain, "join #parlox,#a,#ab\r\n"},
                    // Blanks after the commas, as people type lists.
                    JoinCase{"#a, #b ,  #c", "", Link::Plain, "join #parlox,#a,#b,#c\r\n"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A window captioned "#Parlox" is not taken for the product channel, so a firing leaves it
// closable and timerx keeps running; once it is removed and "#parlox" exists, the next firing
// makes that window unclosable and stops the timer.
TEST(StatusWindow, TimerProtectsOnlyTheProductChannelWindowThenStops) {
    StatusRig rig;
    rig.connect();
    rig.status.join();
    auto* other = rig.directory.channelWindow("#Parlox"); // caption differs in letter case
    rig.timerx().fire();
    EXPECT_TRUE(other->frame().closable());
    EXPECT_TRUE(rig.timerx().enabled()); // keeps looking while the window does not exist

    rig.directory.remove(*other);
    auto* product = rig.directory.channelWindow("#parlox");
    rig.timerx().fire();
    EXPECT_FALSE(product->frame().closable());
    EXPECT_FALSE(rig.timerx().enabled());
}

// Framing joins bytes split across arrivals, so ":srv 001 kim :Wel" and "come\r\n" reach the
// handler as one line, handed on without its CRLF.
TEST(StatusWindow, LinesReachTheHandlerAcrossArrivalsAndCloseIsAppended) {
    StatusRig rig;
    std::vector<std::string> lines;
    rig.status.setLineHandler([&](const irc::Message& line) { lines.push_back(line.raw); });
    rig.connect();
    rig.receive(":srv 001 kim :Wel");
    rig.receive("come\r\n:srv 002 kim :x\r\n");
    EXPECT_EQ(lines, (std::vector<std::string>{":srv 001 kim :Welcome", ":srv 002 kim :x"}));

    // What the server said before closing (its reason among it) stays readable.
    rig.view.insertText("K-Lined: spam\r\n", {});
    // The close hands on the unfinished "half a li" and appends the disconnect line after the text
    // already shown. The host log holds the three calls of the connect, then the two of the close.
    rig.receive("half a li");
    rig.socket().peerClose();
    EXPECT_EQ(rig.view.plainText(), "K-Lined: spam\r\nDisconnected from server\r\n");
    // The line the server cut off by closing is handed on all the same.
    EXPECT_EQ(lines.back(), "half a li");
    EXPECT_EQ(rig.host.calls, (std::vector<std::string>{
                                  "stopConnectRetry", "enableServerCommands", "hideOptionsAndAbout",
                                  "disableServerCommands", "releaseConnectButton"}));

    // A new connection starts framing afresh.
    rig.socket().completeConnect();
    // The completed reconnect emptied the framing buffer, so "ne" arrives alone and is not joined
    // to the old fragment.
    rig.receive("ne\r\n");
    EXPECT_EQ(lines.back(), "ne");
}

// A server that accepts the connection and never completes the registration is given up on
// after a minute, as a failed attempt; one that welcomes the user in time is not.
TEST(StatusWindow, RegistrationThatNeverCompletesIsGivenUpAfterAMinute) {
    // Each case gets its own rig. The completed connect starts the registration timer at 60 000
    // ms, and a 001 welcome through the engine stops it. Without the welcome, the calls are
    // cleared first so that only the firing's calls remain: it closes the socket, tells why in the
    // view, disables server commands and releases the Connect button.
    for (bool welcomed : {false, true}) {
        EngineRig rig;
        rig.connection.setNicko("kim");
        rig.socket().completeConnect();
        platform::ManualTimer& timer = rig.registrationTimer();
        EXPECT_TRUE(timer.enabled());
        EXPECT_EQ(timer.interval(), 60'000);
        if (welcomed)
            rig.receive(":srv 001 kim :Welcome\r\n");
        EXPECT_EQ(timer.enabled(), !welcomed);
        if (!welcomed) {
            rig.host.calls.clear();
            timer.fire();
            EXPECT_EQ(rig.socket().state(), platform::Socket::Closed);
            EXPECT_NE(rig.view.plainText().find("did not answer the registration within 60 "
                                                "seconds"),
                      std::string::npos);
            EXPECT_EQ(rig.host.calls,
                      (std::vector<std::string>{"disableServerCommands", "releaseConnectButton"}));
            EXPECT_FALSE(timer.enabled());
        }
    }
}

// Bytes arriving while the socket is only connecting are never framed; the socket is closed once
// instead.
TEST(StatusWindow, DataWhileNotConnectedClosesTheSocketUnread) {
    StatusRig rig;
    std::vector<std::string> lines;
    rig.status.setLineHandler([&](const irc::Message& line) { lines.push_back(line.raw); });
    rig.socket().setState(platform::Socket::Connecting);
    rig.receive("PING :1\r\n");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(rig.socket().closeCalls(), 1);
}

// The handler throws for lines starting "bad"; only that line is lost, and "two", read after it,
// still arrives.
TEST(StatusWindow, AFailingLineEndsOnlyThatLine) {
    StatusRig rig;
    std::vector<std::string> lines;
    rig.status.setLineHandler([&](const irc::Message& line) {
        if (line.raw.starts_with("bad"))
            throw std::out_of_range("bad line");
        lines.push_back(line.raw);
    });
    rig.connect();
    rig.receive("one\r\nbad\r\ntwo\r\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
}

// layoutFor takes width and height in twips with the current layout and gives none when the width
// is zero. At 10350 by 4575 the input spans the full width at its current height of 300, with its
// top at 3775 (4575 - 800); the view is 100 narrower and reaches 100 below the input's top. At 90
// by 600 the view keeps its current rectangle and the input's top goes to -200 (600 - 800).
TEST(StatusWindow, LayoutFollowsTheWindowSize) {
    using Layout = session::StatusWindow::Layout;
    Layout current{{0, 0, 1000, 1000}, {0, 0, 1000, 300}};
    auto layout = session::StatusWindow::layoutFor(10350, 4575, current);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->input, (platform::TwipsRect{0, 3775, 10350, 300}));
    EXPECT_EQ(layout->view, (platform::TwipsRect{0, 0, 10250, 3875}));

    // Too small for the view: it keeps its size, while the input still moves.
    layout = session::StatusWindow::layoutFor(90, 600, current);
    EXPECT_EQ(layout->view, current.view);
    EXPECT_EQ(layout->input, (platform::TwipsRect{0, -200, 90, 300}));

    EXPECT_FALSE(session::StatusWindow::layoutFor(0, 4000, current));
}

// Focusing the input selects all of its text.
TEST(StatusWindow, FocusOnTheInputSelectsItsText) {
    StatusRig rig;
    rig.status.inputFocused();
    EXPECT_TRUE(rig.input.allSelected());
}

} // namespace

// The USER line carries a user name servers accept, whatever the nick holds; a nick IRC cannot
// carry is refused before anything is opened.
TEST(StatusWindow, ConnectAsRegistersOddNicksWithAnAcceptedUserName) {
    // The nick "we|rd[]^" is sent as it is, while the user name becomes "werd" with |, [, ] and ^
    // removed and the nick is also put after the colon; the fifth field, "anna", appears nowhere
    // in the line.
    StatusRig rig;
    EXPECT_TRUE(rig.connection.connectAs({"irc.example.net", 6667, "we|rd[]^", "", "anna"}));
    EXPECT_EQ(rig.socket().host(), "irc.example.net");
    EXPECT_EQ(rig.socket().port(), 6667);
    rig.socket().completeConnect();
    EXPECT_EQ(rig.socket().sent(), "nick we|rd[]^\r\n"
                                   "user werd localhost irc.example.net :we|rd[]^\r\n");

    // A nick with a blank is refused: connectAs returns false, the socket stays Closed and the
    // view tells why.
    StatusRig refused;
    EXPECT_FALSE(refused.connection.connectAs({"irc.example.net", 6667, "two words", "", "anna"}));
    EXPECT_EQ(refused.socket().state(), platform::Socket::Closed);
    EXPECT_NE(refused.view.plainText().find("Not connecting: the nick \"two words\""),
              std::string::npos);
}

namespace {

// A lost connection keeps every window with its text: each says why, a channel window lists no
// one and is out of its channel; the next registration joins the open channels again, into the
// same windows, those with keys first and with their keys.
TEST(StatusWindow, ALostConnectionKeepsTheWindowsAndTheNextRegistrationRejoinsThem) {
    EngineRig rig;
    rig.connect();
    rig.state.connection.channel = "#a";
    // After the welcome kim joins three channels; the 353 names reply gives #a two list entries,
    // the +k mode gives #secret the key "hush", and the private message opens a window for amy.
    rig.receive(":srv 001 kim :Welcome\r\n"
                ":kim!u@h JOIN #Parlox\r\n:kim!u@h JOIN #a\r\n:kim!u@h JOIN #secret\r\n"
                ":srv 353 kim = #a :kim @amy\r\n:amy!u@h MODE #secret +k hush\r\n"
                ":amy!u@h PRIVMSG kim :psst\r\n");
    conversation::ChannelWindow* a = rig.channel("#a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->nickList().count(), 2);
    conversation::PrivateWindow* amy = rig.directory.findPrivateWindow("amy");
    ASSERT_NE(amy, nullptr);

    // The ERROR line's reason is kept and shown in each window, inside "Disconnected (...)", once
    // the peer closes.
    rig.receive("ERROR :Closing link: (Ping timeout)\r\n");
    rig.socket().peerClose();
    for (conversation::DirectoryWindow* window :
         std::vector<conversation::DirectoryWindow*>{a, rig.channel("#secret"), amy})
        EXPECT_NE(window->view()->plainText().find("Disconnected (Closing link: (Ping timeout))"),
                  std::string::npos)
            << window->frame().caption();
    // #a keeps its window and text but empties its nick list, shows "Users: 0" and counts as out
    // of the channel.
    EXPECT_EQ(a->nickList().count(), 0);
    EXPECT_EQ(a->nickList().header(), "Users: 0");
    EXPECT_FALSE(a->inChannel());
    EXPECT_NE(amy->view()->plainText().find("psst"), std::string::npos) << "the text stays";

    // The registration bytes are cleared, so the sent text holds only what the welcome and 003
    // lines cause.
    ASSERT_TRUE(rig.connection.connectAs({"irc.example.net", 6667, "kim", "", "kim"}));
    rig.socket().completeConnect();
    rig.socket().clearSent();
    rig.receive(":srv 001 kim :Welcome back\r\n:srv 003 kim :This server was created today\r\n");
    // The first line after the welcome is "join #secret,#parlox,#a hush": the keyed channel first,
    // then #parlox and #a, and the key after the list.
    EXPECT_EQ(rig.socket().sent().substr(0, rig.socket().sent().find("\r\n")),
              "join #secret,#parlox,#a hush");
    // The server's JOIN for #a lands in the same window object, which counts as in the channel
    // again.
    rig.receive(":kim!u@h JOIN #a\r\n");
    EXPECT_EQ(rig.channel("#a"), a);
    EXPECT_TRUE(a->inChannel());
}

} // namespace
