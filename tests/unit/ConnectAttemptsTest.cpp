// The connect attempts: the ports stepped through on the retry timer, the question after every
// seventh attempt, the toolbar's connect button.
#include "ConnectRig.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace parlox;
using test::ConnectRig;
using test::ServersIni;
using Box = settings::ConnectDialogView::Box;

namespace {

TEST(ConnectAttempts, ABuiltInNetworkIsTriedOnTheDefaultPortsInOrderAskingAfterTheSeventhTick) {
    ConnectRig rig;
    rig.fill("DALNET");
    ASSERT_TRUE(rig.dialog.connect());
    EXPECT_EQ(rig.socket().host(), "irc.dal.net");
    EXPECT_EQ(rig.socket().port(), 6662);
    EXPECT_TRUE(rig.button.pressed());
    EXPECT_TRUE(rig.retryTimer().enabled());
    EXPECT_EQ(rig.retryTimer().interval(), 2000);
    EXPECT_EQ(rig.blueLines(),
              (std::vector<std::string>{"Trying to connect irc.dal.net on port 6662\r\n"}));

    // Seven ticks; the seventh asks, and closes the attempt it made.
    EXPECT_EQ(rig.portsOverTicks(7), (std::vector<int>{6667, 6663, 6664, 6665, 6666, 6668, 6669}));
    ASSERT_EQ(rig.messages.open.size(), 1u);
    EXPECT_EQ(rig.messages.open[0].text,
              "Parlox has detected that you are having problem connecting to an IRC server.The "
              "server you are trying to connect maybe down or you are behind a firewall.Do you "
              "want to try another server now?");
    EXPECT_EQ(rig.socket().state(), platform::Socket::Closed);
    EXPECT_EQ(rig.attempts.counters().attempts, 0);

    // While the question is open the ticks make no attempt and ask nothing more.
    const int closes = rig.socket().closeCalls();
    for (int i = 0; i < 3; ++i)
        rig.retryTimer().fire();
    EXPECT_EQ(rig.socket().closeCalls(), closes);
    EXPECT_EQ(rig.messages.shown.size(), 1u);

    // No: the attempts go on, wrapping round after 7001.
    rig.messages.answerOpen(false);
    EXPECT_TRUE(rig.retryTimer().enabled());
    EXPECT_EQ(rig.portsOverTicks(3), (std::vector<int>{7001, 6662, 6667}));
    EXPECT_EQ(rig.blueLines().size(), 11u);
    EXPECT_EQ(rig.blueLines().back(), "Trying to connect irc.dal.net on port 6667\r\n");
}

TEST(ConnectAttempts, YesToTheQuestionStopsTheAttemptsAndShowsTheDialog) {
    ConnectRig rig;
    rig.fill("EFNET");
    rig.attempts.startRetries();
    rig.portsOverTicks(7);
    ASSERT_EQ(rig.messages.open.size(), 1u);
    rig.messages.answerOpen(true);
    EXPECT_FALSE(rig.retryTimer().enabled());
    EXPECT_FALSE(rig.button.pressed());
    EXPECT_TRUE(rig.boxes.visible());
    EXPECT_EQ(rig.boxes.modelessShows, 1);
}

TEST(ConnectAttempts, PortFieldsOfListEntriesAreSteppedThroughOrKept) {
    struct Case {
        const char* server;
        const char* host;
        std::vector<int> ports; // the Connect, then three ticks
        const char* firstLine;
    };
    for (const Case& c : {
             Case{"Test: Range",
                  "range.example",
                  {6660, 6661, 6662, 6660},
                  "Trying to connect torange.example on port 6660\r\n"},
             Case{"test: single",
                  "single.example",
                  {6667, 6667, 6667, 6667},
                  "Trying to connect single.example on port 6667\r\n"},
             // An entry added without a port is tried on the default ports.
             Case{"Test: NoPort",
                  "noport.example",
                  {6662, 6667, 6663, 6664},
                  "Trying to connect noport.example on port 6662\r\n"},
             // A typed host: lower-cased, default ports.
             Case{"Irc.Example.NET",
                  "irc.example.net",
                  {6662, 6667, 6663, 6664},
                  "Trying to connect irc.example.net on port 6662\r\n"},
         }) {
        ConnectRig rig;
        rig.fill(c.server);
        ASSERT_TRUE(rig.dialog.connect()) << c.server;
        std::vector<int> ports{rig.socket().port()};
        for (int port : rig.portsOverTicks(3))
            ports.push_back(port);
        EXPECT_EQ(rig.socket().host(), c.host) << c.server;
        EXPECT_EQ(ports, c.ports) << c.server;
        EXPECT_EQ(rig.blueLines().front(), c.firstLine) << c.server;
    }
}

TEST(ConnectAttempts, CountersCarryOverFromOneServerToTheNext) {
    ConnectRig rig;
    rig.fill("DALNET");
    rig.dialog.connect();
    rig.portsOverTicks(2); // 6662, 6667, 6663
    rig.boxes.setText(Box::Server, "UNDERNET");
    rig.dialog.connect();
    EXPECT_EQ(rig.socket().host(), "irc.undernet.org");
    EXPECT_EQ(rig.socket().port(), 6664);

    // A range that is shorter than the position reached starts again at its first port.
    rig.attempts.counters().rangeIndex = 7;
    rig.boxes.setText(Box::Server, "Test: Range");
    rig.dialog.connect();
    EXPECT_EQ(rig.socket().port(), 6660);
}

TEST(ConnectAttempts, AWideRangeIsSteppedThroughToItsEndAndStartsAgain) {
    ConnectRig rig;
    rig.dialog.load(settings::ServerList::parse("n0=Wide:all:wide.example:1000-61000GROUP:W\n"));
    rig.fill("Wide:all");
    rig.attempts.counters().rangeIndex = 60000;
    rig.dialog.connect();
    EXPECT_EQ(rig.socket().port(), 61000);
    rig.dialog.connect();
    EXPECT_EQ(rig.socket().port(), 1000);
}

TEST(ConnectAttempts, WithoutANickEveryTickSaysSoAndTheSeventhAlsoAsks) {
    ConnectRig rig;
    rig.attempts.startRetries();
    EXPECT_EQ(rig.retryTimer().interval(), 2000);
    for (int i = 0; i < 7; ++i)
        rig.retryTimer().fire();
    ASSERT_EQ(rig.messages.shown.size(), 8u);
    EXPECT_EQ(std::count(rig.messages.shown.begin(), rig.messages.shown.end(),
                         "Please enter a valid nick name"),
              7);
    EXPECT_EQ(rig.messages.open.size(), 1u);
}

// Message boxes that wait run the event loop meanwhile; the retry timer may tick in it.
class NestedLoopBoxes : public platform::ScriptedMessageBoxes {
public:
    void inform(const std::string& text, const std::string& title) override {
        ScriptedMessageBoxes::inform(text, title);
        if (whileOpen)
            whileOpen();
    }
    std::function<void()> whileOpen;
};

TEST(ConnectAttempts, NoAttemptAndNoSecondBoxWhileAMessageIsOpen) {
    ConnectRig rig;
    NestedLoopBoxes boxes;
    test::ConnectPair other{rig, rig.boxes, rig.button, boxes, rig.secrets};
    platform::ManualTimer& timer = other.retryTimer();
    boxes.whileOpen = [&] {
        for (int i = 0; i < 5; ++i)
            timer.fire();
    };
    other.attempts.startRetries();
    timer.fire();
    EXPECT_EQ(boxes.shown, std::vector<std::string>{"Please enter a valid nick name"});
    EXPECT_EQ(other.attempts.counters().attempts, 1);
}

TEST(ConnectAttempts, FailedAndAbandonedAttemptsSayWhichHostAndPortAndWhyWhileTheStepsGoOn) {
    ConnectRig rig;
    rig.fill("Test: Range");
    rig.dialog.connect();
    rig.socket().fail("Connection refused");
    rig.retryTimer().fire(); // 6661, no answer before the next tick
    rig.retryTimer().fire(); // 6662
    rig.socket().fail("Host not found");
    rig.socket().fail("Host not found"); // said once
    EXPECT_EQ(rig.redLines(),
              (std::vector<std::string>{
                  "Could not connect to range.example on port 6660: Connection refused\r\n",
                  "Could not connect to range.example on port 6661: no answer in time\r\n",
                  "Could not connect to range.example on port 6662: Host not found\r\n"}));
    // Each note stands before the next attempt's line.
    const auto& items = rig.view.items();
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[0].text, "Trying to connect torange.example on port 6660\r\n");
    EXPECT_EQ(items[1].text,
              "Could not connect to range.example on port 6660: Connection refused\r\n");
    EXPECT_EQ(items[2].text, "Trying to connect torange.example on port 6661\r\n");

    // Connected, nothing more is said about attempts.
    rig.retryTimer().fire();
    rig.socket().completeConnect();
    rig.socket().fail("Network error");
    EXPECT_EQ(rig.redLines().size(), 3u);
}

TEST(ConnectAttempts, ToolbarButtonStartsAtOnceStopsAttemptsAndDisconnects) {
    ConnectRig rig;
    rig.fill("DALNET");

    // Pressed: the next tick comes within 5 ms, and then every 2000 ms.
    rig.button.flip();
    rig.attempts.connectButtonClicked();
    EXPECT_TRUE(rig.retryTimer().enabled());
    EXPECT_EQ(rig.retryTimer().interval(), 5);
    rig.retryTimer().fire();
    EXPECT_EQ(rig.socket().port(), 6662);
    EXPECT_EQ(rig.retryTimer().interval(), 2000);

    // Released while trying: the attempts stop and the attempt in progress is given up.
    rig.button.flip();
    rig.attempts.connectButtonClicked();
    EXPECT_FALSE(rig.retryTimer().enabled());
    EXPECT_EQ(rig.socket().state(), platform::Socket::Closed);
    EXPECT_EQ(rig.redLines(),
              std::vector<std::string>{
                  "Could not connect to irc.dal.net on port 6662: no answer in time\r\n"});

    // Connected, a click disconnects with the quit message; the windows stay, the button
    // springs back, and nothing reconnects.
    rig.button.flip();
    rig.attempts.connectButtonClicked();
    rig.retryTimer().fire();
    rig.socket().completeConnect();
    rig.attempts.connectionMade();
    EXPECT_FALSE(rig.retryTimer().enabled());
    rig.socket().clearSent();
    rig.host.calls.clear();
    rig.button.flip();
    rig.attempts.connectButtonClicked();
    EXPECT_EQ(rig.socket().state(), platform::Socket::Closed);
    EXPECT_EQ(rig.socket().sent(), "QUIT :Parlox\r\n");
    EXPECT_FALSE(rig.retryTimer().enabled());
    EXPECT_FALSE(rig.button.pressed());
    EXPECT_FALSE(rig.attempts.reconnecting());
    EXPECT_EQ(rig.view.items().back(),
              test::run("Disconnected\r\n", test::look(platform::colors::Blue, 0, true)));
    EXPECT_EQ(rig.host.calls, (std::vector<std::string>{"disableServerCommands"}));
}

// Connects to the single-port server of the list and completes the registration.
void connectAndRegister(ConnectRig& rig) {
    rig.fill("Test: Single");
    ASSERT_TRUE(rig.dialog.connect());
    rig.socket().completeConnect();
    rig.attempts.connectionMade();
    rig.connection.registrationComplete();
}

// A registered connection the user did not end is made again to the same server and port,
// after 10 s and then twice the wait each time up to 5 minutes, each wait told; a connection
// that registers starts the waits afresh; releasing the connect button stops them.
TEST(ConnectAttempts, ALostConnectionReconnectsWithGrowingWaitsUntilTheButtonStopsIt) {
    ConnectRig rig;
    connectAndRegister(rig);
    rig.socket().peerClose();
    EXPECT_TRUE(rig.attempts.reconnecting());
    EXPECT_TRUE(rig.button.pressed());
    EXPECT_EQ(rig.blueLines().back(), "Reconnecting in 10 s\r\n");

    std::vector<int> waits;
    for (int attempt = 0; attempt < 7; ++attempt) {
        ASSERT_TRUE(rig.retryTimer().enabled());
        waits.push_back(rig.retryTimer().interval() / 1000);
        rig.retryTimer().fire();
        EXPECT_EQ(rig.socket().host(), "single.example");
        EXPECT_EQ(rig.socket().port(), 6667);
        EXPECT_FALSE(rig.retryTimer().enabled()) << "the attempt's outcome decides what follows";
        rig.socket().fail("Connection refused");
    }
    EXPECT_EQ(waits, (std::vector<int>{10, 20, 40, 80, 160, 300, 300}));
    EXPECT_EQ(rig.blueLines().back(), "Reconnecting in 300 s\r\n");
    EXPECT_TRUE(rig.messages.shown.empty()) << "no question about another server";

    // Connected but closed before the welcome: the waits go on growing.
    rig.retryTimer().fire();
    rig.socket().completeConnect();
    rig.attempts.connectionMade();
    rig.socket().peerClose();
    EXPECT_EQ(rig.retryTimer().interval(), 300'000);

    // Registered again, then lost: from 10 s again.
    rig.retryTimer().fire();
    rig.socket().completeConnect();
    rig.attempts.connectionMade();
    rig.connection.registrationComplete();
    rig.socket().peerClose();
    EXPECT_EQ(rig.retryTimer().interval(), 10'000);

    rig.button.flip();
    rig.attempts.connectButtonClicked();
    EXPECT_FALSE(rig.attempts.reconnecting());
    EXPECT_FALSE(rig.retryTimer().enabled());
    EXPECT_FALSE(rig.button.pressed());
    EXPECT_EQ(rig.blueLines().back(), "Reconnecting stopped.\r\n");
}

// No reconnect after a QUIT the user sent, with the option off, or for a connection that never
// registered outside the reconnects (the first connect to a server that refuses the user).
TEST(ConnectAttempts, NoReconnectAfterAQuitWithTheOptionOffOrBeforeAnyRegistration) {
    struct Case {
        const char* name;
        bool quit;
        bool option;
        bool registered;
    };
    for (const Case& c : {Case{"quit", true, true, true}, Case{"option off", false, false, true},
                          Case{"never registered", false, true, false}}) {
        ConnectRig rig;
        rig.state.connection.reconnect = c.option;
        connectAndRegister(rig);
        if (!c.registered) {
            rig.retryTimer().fire(); // a new attempt, which connects but never registers
            rig.socket().completeConnect();
            rig.attempts.connectionMade();
        }
        if (c.quit)
            rig.connection.sendLine("QUIT :bye");
        rig.socket().peerClose();
        EXPECT_FALSE(rig.attempts.reconnecting()) << c.name;
        EXPECT_FALSE(rig.retryTimer().enabled()) << c.name;
    }
}

// Connect in the dialog while connected asks first; no keeps the connection, yes quits it and
// connects to the dialog's server.
TEST(ConnectAttempts, ConnectWhileConnectedAsksBeforeLeavingTheServer) {
    ConnectRig rig;
    connectAndRegister(rig);
    rig.socket().clearSent();
    rig.boxes.setText(ConnectRig::Box::Server, "Test: Range");
    rig.messages.answer = false;
    EXPECT_FALSE(rig.dialog.connect());
    EXPECT_EQ(rig.messages.shown,
              std::vector<std::string>{
                  "Disconnect from single.example and connect to Test: Range?"});
    EXPECT_TRUE(rig.connection.connected());
    EXPECT_EQ(rig.socket().sent(), "");

    rig.messages.answer = true;
    EXPECT_TRUE(rig.dialog.connect());
    EXPECT_EQ(rig.socket().sent(), "QUIT :Parlox\r\n");
    EXPECT_EQ(rig.socket().host(), "range.example");
    EXPECT_FALSE(rig.attempts.reconnecting());
}

} // namespace
