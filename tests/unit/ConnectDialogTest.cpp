#include "StatusRig.h"
#include "ViewItems.h"

#include "platform/memory/MemorySecretStore.h"
#include "settings/ConnectDialog.h"
#include "settings/memory/MemoryConnectDialogView.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace parlox;
using settings::ConnectDialog;
using Box = settings::ConnectDialogView::Box;

namespace {

// A recording socket whose connection attempt can fail, as a real one reports it.
class FailableSocket : public platform::MemorySocket {
public:
    void fail(const std::string& reason) {
        setState(Failed);
        raiseError(61, reason);
    }
};

class FailableSocketFactory : public platform::SocketFactory {
public:
    std::unique_ptr<platform::Socket> create() override {
        auto socket = std::make_unique<FailableSocket>();
        created.push_back(socket.get());
        return socket;
    }
    std::vector<FailableSocket*> created;
};

constexpr const char* ServersIni = "[servers]\n"
                                   "n0=Test: Range:range.example:6660-6662GROUP:Test\n"
                                   "n1=Test: Single:single.example:6667GROUP:Test\n"
                                   "n2=Test: Letters:bad.example:abcGROUP:Test\n"
                                   "n3=Test: NoPort:noport.example:GROUP:Test\n";

struct ConnectRig : test::BasicStatusRig<FailableSocketFactory, platform::ManualTimerFactory> {
    ConnectRig() { dialog.load(settings::ServerList::parse(ServersIni)); }

    FailableSocket& socket() { return *sockets.created.front(); }
    platform::ManualTimer& retryTimer() {
        return static_cast<platform::ManualTimer&>(dialog.retryTimer());
    }
    // Fills every box a Connect needs.
    void fill(const std::string& server) {
        boxes.setText(Box::Nick, "kim");
        boxes.setText(Box::Server, server);
        boxes.setText(Box::RealName, "Kim Real");
        boxes.setText(Box::Email, "kim@example.org");
    }
    // The port of each attempt over `ticks` ticks of the retry timer.
    std::vector<int> portsOverTicks(int ticks) {
        std::vector<int> ports;
        for (int i = 0; i < ticks; ++i) {
            EXPECT_TRUE(retryTimer().fire());
            ports.push_back(socket().port());
        }
        return ports;
    }
    // The runs of the status view in the connection texts' blue.
    std::vector<std::string> blueLines() const {
        std::vector<std::string> lines;
        for (const test::Item& item : view.items())
            if (item.style.foreground == platform::colors::Blue)
                lines.push_back(item.text);
        return lines;
    }
    // The notes about the keyring, among the red ones.
    std::vector<std::string> keyringLines() const {
        std::vector<std::string> lines = redLines();
        std::erase_if(lines, [](const std::string& line) {
            return line.find("keyring") == std::string::npos;
        });
        return lines;
    }
    std::vector<std::string> redLines() const {
        std::vector<std::string> lines;
        for (const test::Item& item : view.items())
            if (item.style.foreground == platform::colors::Red)
                lines.push_back(item.text);
        return lines;
    }

    settings::MemoryConnectDialogView boxes;
    settings::MemoryConnectButton button;
    platform::ScriptedMessageBoxes messages;
    platform::MemorySecretStore secrets;
    ConnectDialog dialog{
        {boxes, button, timers, settings, secrets, messages, connection, view, state, "kimlogin"}};
};

TEST(ConnectDialog, ABuiltInNetworkIsTriedOnTheDefaultPortsInOrderAskingAfterTheSeventhTick) {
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
    EXPECT_EQ(rig.dialog.counters().attempts, 0);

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

TEST(ConnectDialog, YesToTheQuestionStopsTheAttemptsAndShowsTheDialog) {
    ConnectRig rig;
    rig.fill("EFNET");
    rig.dialog.startRetries();
    rig.portsOverTicks(7);
    ASSERT_EQ(rig.messages.open.size(), 1u);
    rig.messages.answerOpen(true);
    EXPECT_FALSE(rig.retryTimer().enabled());
    EXPECT_FALSE(rig.button.pressed());
    EXPECT_TRUE(rig.boxes.visible());
    EXPECT_EQ(rig.boxes.modelessShows, 1);
}

TEST(ConnectDialog, PortFieldsOfListEntriesAreSteppedThroughOrKept) {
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

TEST(ConnectDialog, CountersCarryOverFromOneServerToTheNext) {
    ConnectRig rig;
    rig.fill("DALNET");
    rig.dialog.connect();
    rig.portsOverTicks(2); // 6662, 6667, 6663
    rig.boxes.setText(Box::Server, "UNDERNET");
    rig.dialog.connect();
    EXPECT_EQ(rig.socket().host(), "irc.undernet.org");
    EXPECT_EQ(rig.socket().port(), 6664);

    // A range that is shorter than the position reached starts again at its first port.
    rig.dialog.counters().rangeIndex = 7;
    rig.boxes.setText(Box::Server, "Test: Range");
    rig.dialog.connect();
    EXPECT_EQ(rig.socket().port(), 6660);
}

TEST(ConnectDialog, AWideRangeIsSteppedThroughToItsEndAndStartsAgain) {
    ConnectRig rig;
    rig.dialog.load(settings::ServerList::parse("n0=Wide:all:wide.example:1000-61000GROUP:W\n"));
    rig.fill("Wide:all");
    rig.dialog.counters().rangeIndex = 60000;
    rig.dialog.connect();
    EXPECT_EQ(rig.socket().port(), 61000);
    rig.dialog.connect();
    EXPECT_EQ(rig.socket().port(), 1000);
}

TEST(ConnectDialog, PortFieldsThatNameNoPortAreToldOnceAndStopTheAttempts) {
    for (const char* field :
         {"abcGROUP", "6665-6669,7000GROUP", "6669-6665GROUP", "0GROUP", "70000GROUP", "6660-GROUP",
          "-6660GROUP", "++6667GROUP", "99999999999999999999GROUP"}) {
        ConnectRig rig;
        // Quoted, so that the comma stays in the field.
        rig.dialog.load(settings::ServerList::parse(std::string("\"n0=Odd:one:odd.example:") +
                                                    field + ":Odd\"\n"));
        rig.fill("Odd:one");
        rig.dialog.startRetries();
        rig.retryTimer().fire();
        ASSERT_EQ(rig.messages.shown.size(), 1u) << field;
        EXPECT_EQ(rig.messages.shown[0],
                  std::string("The server list gives the ports \"") + field +
                      "\" for the server \"Odd:one\", which is not a port number (1 to 65535) or "
                      "a range of them such as 6662-6669. Please correct servers.ini or choose "
                      "some other server.")
            << field;
        EXPECT_FALSE(rig.retryTimer().enabled()) << field;
        EXPECT_FALSE(rig.button.pressed()) << field;
        EXPECT_EQ(rig.socket().state(), platform::Socket::Closed) << field;
        EXPECT_FALSE(rig.settings.contains("connection", "server")) << field;
    }
}

TEST(ConnectDialog, InputChecksTellTheUserAndStoreNothing) {
    struct Case {
        Box emptied;
        const char* nick;
        std::string message;
        bool attemptsGoOn; // timer on and button pressed afterwards
    };
    for (const Case& c : {
             Case{Box::Nick, "", "Please enter a valid nick name", true},
             Case{Box::Password, "1kim",
                  "Please enter a valid nick name\n\nA nick cannot begin with \"1\".", true},
             Case{Box::Server, "kim", "Please choose some server", false},
             Case{Box::RealName, "kim", "Please enter your real name by pressing the down arrow",
                  false},
             Case{Box::Email, "kim", "please enter your email address", false},
         }) {
        ConnectRig rig;
        rig.fill("DALNET");
        rig.boxes.setText(Box::Nick, c.nick);
        rig.boxes.setText(c.emptied, "");
        rig.boxes.show(false);
        rig.dialog.startRetries();
        rig.retryTimer().fire();

        EXPECT_EQ(rig.messages.shown, std::vector<std::string>{c.message});
        EXPECT_EQ(rig.retryTimer().enabled(), c.attemptsGoOn) << c.message;
        EXPECT_EQ(rig.button.pressed(), c.attemptsGoOn) << c.message;
        EXPECT_EQ(rig.socket().state(), platform::Socket::Closed) << c.message;
        EXPECT_TRUE(rig.boxes.visible()) << c.message;
        EXPECT_FALSE(rig.settings.contains("connection", "nick")) << c.message;
        EXPECT_EQ(rig.state.connection.nick, "") << c.message;
    }
}

TEST(ConnectDialog, WithoutANickEveryTickSaysSoAndTheSeventhAlsoAsks) {
    ConnectRig rig;
    rig.dialog.startRetries();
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

TEST(ConnectDialog, NoAttemptAndNoSecondBoxWhileAMessageIsOpen) {
    ConnectRig rig;
    NestedLoopBoxes boxes;
    ConnectDialog dialog{{rig.boxes, rig.button, rig.timers, rig.settings, rig.secrets, boxes,
                          rig.connection, rig.view, rig.state, "kimlogin"}};
    auto& timer = static_cast<platform::ManualTimer&>(dialog.retryTimer());
    boxes.whileOpen = [&] {
        for (int i = 0; i < 5; ++i)
            timer.fire();
    };
    dialog.startRetries();
    timer.fire();
    EXPECT_EQ(boxes.shown, std::vector<std::string>{"Please enter a valid nick name"});
    EXPECT_EQ(dialog.counters().attempts, 1);
}

TEST(ConnectDialog, ChannelBoxGetsAHashInFrontWhenItLacksOne) {
    for (auto [typed, stored] : {std::pair{"chat", "#chat"}, std::pair{"#a,#b", "#a,#b"},
                                 std::pair{"", "#"}, std::pair{"a,#b", "#a,#b"}}) {
        ConnectRig rig;
        rig.fill("DALNET");
        rig.boxes.setText(Box::Channel, typed);
        rig.dialog.connect();
        EXPECT_EQ(rig.boxes.text(Box::Channel), stored) << typed;
        EXPECT_EQ(rig.state.connection.channel, stored) << typed;
        EXPECT_EQ(rig.settings.read("connection", "channel", "?"), stored) << typed;
    }
}

TEST(ConnectDialog, ConnectStoresTheBoxesButThePasswordOnlyInTheKeyringHidesAndRegistersAsTyped) {
    ConnectRig rig;
    rig.fill("Test: Single");
    rig.boxes.setText(Box::Password, "secret");
    rig.boxes.show(false);
    ASSERT_TRUE(rig.dialog.connect());
    EXPECT_FALSE(rig.boxes.visible());

    const state::ConnectionInfo& info = rig.state.connection;
    EXPECT_EQ(info.server, "Test: Single");
    EXPECT_EQ(info.nick, "kim");
    EXPECT_EQ(info.pass, "secret");
    EXPECT_EQ(info.realname, "Kim Real");
    EXPECT_EQ(info.email, "kim@example.org");
    EXPECT_EQ(info.channel, "#Parlox");
    for (auto [key, value] :
         {std::pair{"server", "Test: Single"}, std::pair{"nick", "kim"},
          std::pair{"realname", "Kim Real"}, std::pair{"email", "kim@example.org"},
          std::pair{"channel", "#Parlox"}})
        EXPECT_EQ(rig.settings.read("connection", key, "?"), value) << key;
    EXPECT_FALSE(rig.settings.contains("connection", "pass"));
    rig.secrets.answerAll();
    EXPECT_EQ(rig.secrets.secrets,
              (std::map<std::string, std::string>{{"nick password", "secret"}}));

    // The server as the user named it, kept one word, stands in the USER line.
    rig.socket().completeConnect();
    EXPECT_EQ(rig.connection.nicko(), "kim");
    EXPECT_EQ(rig.socket().sent(), "pass lantern\r\nnick kim\r\nuser kim localhost Test:_Single "
                                   ":Kim Real\r\n");
    EXPECT_NE(std::find(rig.host.calls.begin(), rig.host.calls.end(), "stopConnectRetry"),
              rig.host.calls.end());
    EXPECT_NE(std::find(rig.host.calls.begin(), rig.host.calls.end(), "hideOptionsAndAbout"),
              rig.host.calls.end());
}

TEST(ConnectDialog, LoadRestoresTheStoredBoxesAndOnlyAServerTheListOffers) {
    ConnectRig rig;
    EXPECT_EQ(rig.boxes.height, 3300);
    EXPECT_FALSE(rig.boxes.lowerPartShown);
    EXPECT_EQ(rig.boxes.serverItems(),
              (std::vector<std::string>{"DALNET", "IRCNET", "UNDERNET", "EFNET", "Test: Range",
                                        "Test: Single", "Test: Letters", "Test: NoPort"}));
    EXPECT_EQ(rig.boxes.text(Box::Channel), "#Parlox"); // first run

    for (auto [stored, shown] :
         {std::pair{"dalnet", "DALNET"}, std::pair{"test: range", "Test: Range"},
          std::pair{"irc.example.net", ""}}) {
        ConnectRig again;
        again.settings.write("connection", "server", stored);
        again.settings.write("connection", "nick", "kim");
        again.settings.write("connection", "channel", "#a,#b");
        settings::MemoryConnectDialogView boxes;
        ConnectDialog dialog{{boxes, again.button, again.timers, again.settings, again.secrets,
                              again.messages, again.connection, again.view, again.state,
                              "kimlogin"}};
        dialog.load(settings::ServerList::parse(ServersIni));
        EXPECT_EQ(boxes.text(Box::Server), shown) << stored;
        EXPECT_EQ(boxes.text(Box::Nick), "kim");
        EXPECT_EQ(boxes.text(Box::Channel), "#a,#b");
    }

    rig.dialog.expand();
    EXPECT_EQ(rig.boxes.height, 6510);
    EXPECT_TRUE(rig.boxes.lowerPartShown);
    EXPECT_FALSE(rig.boxes.downArrowShown);
    rig.dialog.collapse();
    EXPECT_EQ(rig.boxes.height, 3300);
    EXPECT_TRUE(rig.boxes.downArrowShown);
}

TEST(ConnectDialog, StoredValuesThatLeadNowhereGiveTheSameMessagesAsTypedOnes) {
    struct Case {
        const char* server;
        const char* nick;
        std::string message;
    };
    for (const Case& c : {
             Case{"NoSuchNet", "kim", "Please choose some server"},
             Case{"Test: Letters", "kim", "The server list gives the ports \"abcGROUP\""},
             Case{"DALNET", "", "Please enter a valid nick name"},
         }) {
        ConnectRig rig;
        for (auto [key, value] : {std::pair{"server", c.server}, std::pair{"nick", c.nick},
                                  std::pair{"realname", "Kim"}, std::pair{"email", "k@e.org"}})
            rig.settings.write("connection", key, value);
        settings::MemoryConnectDialogView boxes;
        ConnectDialog dialog{{boxes, rig.button, rig.timers, rig.settings, rig.secrets,
                              rig.messages, rig.connection, rig.view, rig.state, "kimlogin"}};
        dialog.load(settings::ServerList::parse(ServersIni));
        dialog.startRetries();
        static_cast<platform::ManualTimer&>(dialog.retryTimer()).fire();
        ASSERT_EQ(rig.messages.shown.size(), 1u) << c.server;
        EXPECT_TRUE(rig.messages.shown[0].starts_with(c.message)) << rig.messages.shown[0];
        EXPECT_EQ(rig.socket().state(), platform::Socket::Closed);
    }
}

TEST(ConnectDialog, FailedAndAbandonedAttemptsSayWhichHostAndPortAndWhyWhileTheStepsGoOn) {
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

TEST(ConnectDialog, ToolbarButtonStartsAtOnceStopsAttemptsAndDisconnects) {
    ConnectRig rig;
    rig.fill("DALNET");

    // Pressed: the next tick comes within 5 ms, and then every 2000 ms.
    rig.button.flip();
    rig.dialog.connectButtonClicked();
    EXPECT_TRUE(rig.retryTimer().enabled());
    EXPECT_EQ(rig.retryTimer().interval(), 5);
    rig.retryTimer().fire();
    EXPECT_EQ(rig.socket().port(), 6662);
    EXPECT_EQ(rig.retryTimer().interval(), 2000);

    // Released while trying: the attempts stop and the attempt in progress is given up.
    rig.button.flip();
    rig.dialog.connectButtonClicked();
    EXPECT_FALSE(rig.retryTimer().enabled());
    EXPECT_EQ(rig.socket().state(), platform::Socket::Closed);
    EXPECT_EQ(rig.redLines(),
              std::vector<std::string>{
                  "Could not connect to irc.dal.net on port 6662: no answer in time\r\n"});

    // Connected, a click disconnects: no QUIT, the channel windows go, the button springs back.
    rig.button.flip();
    rig.dialog.connectButtonClicked();
    rig.retryTimer().fire();
    rig.socket().completeConnect();
    rig.dialog.connectionMade();
    EXPECT_FALSE(rig.retryTimer().enabled());
    rig.socket().clearSent();
    rig.host.calls.clear();
    rig.button.flip();
    rig.dialog.connectButtonClicked();
    EXPECT_EQ(rig.socket().state(), platform::Socket::Closed);
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_FALSE(rig.retryTimer().enabled());
    EXPECT_FALSE(rig.button.pressed());
    EXPECT_EQ(rig.view.items().back(),
              test::run("Disconnected\r\n", test::look(platform::colors::Blue, 0, true)));
    EXPECT_EQ(rig.host.calls,
              (std::vector<std::string>{"closeChannelWindows", "disableServerCommands"}));
}

TEST(ConnectDialog, ValuesOfTheRunConnectAtOnceWithoutBeingStored) {
    ConnectRig rig;
    rig.settings.write("connection", "nick", "stored");
    rig.settings.write("connection", "server", "DALNET");
    settings::MemoryConnectDialogView boxes;
    ConnectDialog dialog{{boxes, rig.button, rig.timers, rig.settings, rig.secrets, rig.messages,
                          rig.connection, rig.view, rig.state, "kimlogin"}};
    dialog.load(settings::ServerList::parse(ServersIni), {"127.0.0.1", 16667, "kim"});
    EXPECT_EQ(boxes.text(Box::Server), "127.0.0.1:16667");
    EXPECT_EQ(boxes.serverItems().back(), "127.0.0.1:16667");
    EXPECT_EQ(boxes.text(Box::Nick), "kim");

    // Tried at once, without waiting for the timer.
    dialog.startRetriesNow();
    EXPECT_TRUE(rig.messages.shown.empty());
    EXPECT_EQ(rig.socket().host(), "127.0.0.1");
    EXPECT_EQ(rig.socket().port(), 16667);
    EXPECT_EQ(rig.blueLines(),
              std::vector<std::string>{"Trying to connect 127.0.0.1 on port 16667\r\n"});
    EXPECT_EQ(rig.settings.read("connection", "nick", "?"), "stored");
    EXPECT_EQ(rig.settings.read("connection", "server", "?"), "DALNET");
    EXPECT_FALSE(rig.settings.contains("connection", "realname"));
    EXPECT_EQ(rig.state.connection.realname, "kim");
    EXPECT_EQ(rig.state.connection.email, "kimlogin@localhost");

    // A value the user changes in the dialog is his again, and is stored.
    boxes.setText(Box::Nick, "kimmy");
    dialog.connect();
    EXPECT_EQ(rig.settings.read("connection", "nick", "?"), "kimmy");
    EXPECT_EQ(rig.settings.read("connection", "server", "?"), "DALNET");
}

// The keyring holds the nick password; the rig's load has asked for it and waits for the
// answer until the test gives it.
constexpr const char* PasswordKey = "nick password";

TEST(ConnectDialog, ThePasswordGoesToTheKeyringOnceAndAnEmptyBoxRemovesIt) {
    ConnectRig rig;
    rig.secrets.answerAll(); // nothing stored yet
    rig.fill("DALNET");
    rig.boxes.setText(Box::Password, "secret");
    rig.dialog.connect();
    rig.secrets.answerAll();
    EXPECT_EQ(rig.secrets.secrets[PasswordKey], "secret");

    // The retry timer's attempts do not write it again.
    rig.retryTimer().fire();
    rig.retryTimer().fire();
    EXPECT_EQ(rig.secrets.pending(), 0u);

    rig.boxes.setText(Box::Password, "");
    rig.dialog.connect();
    rig.secrets.answerAll();
    EXPECT_TRUE(rig.secrets.secrets.empty());
    EXPECT_EQ(rig.state.connection.pass, "");
    EXPECT_FALSE(rig.settings.contains("connection", "pass"));
    EXPECT_TRUE(rig.keyringLines().empty());
}

TEST(ConnectDialog, LoadPutsTheKeyringsPasswordIntoTheBoxUnlessTheUserTypedOne) {
    struct Case {
        const char* stored; // nullptr: none
        const char* typed;  // in the box before the keyring answers
        const char* shown;
    };
    for (const Case& c :
         {Case{"kept", "", "kept"}, Case{"kept", "mine", "mine"}, Case{nullptr, "", ""}}) {
        ConnectRig rig;
        if (c.stored)
            rig.secrets.secrets[PasswordKey] = c.stored;
        rig.boxes.setText(Box::Password, c.typed);
        rig.secrets.answerAll();
        EXPECT_EQ(rig.boxes.text(Box::Password), c.shown) << c.typed;
        EXPECT_EQ(rig.secrets.secrets.count(PasswordKey), c.stored ? 1u : 0u);
    }
}

TEST(ConnectDialog, AConnectBeforeTheKeyringAnswersRemovesNothingAndIdentifiesWithTheAnswer) {
    ConnectRig rig;
    rig.secrets.secrets[PasswordKey] = "kept";
    rig.fill("DALNET");
    rig.dialog.connect(); // the box is still empty
    rig.secrets.answerAll();
    EXPECT_EQ(rig.secrets.secrets[PasswordKey], "kept");
    EXPECT_EQ(rig.boxes.text(Box::Password), "kept");
    EXPECT_EQ(rig.state.connection.pass, "kept");

    // Registered, the nick is identified with it.
    rig.socket().completeConnect();
    rig.socket().clearSent();
    rig.status.join();
    EXPECT_NE(rig.socket().sent().find("nickserv identify kim kept\r\n"), std::string::npos)
        << rig.socket().sent();
}

TEST(ConnectDialog, AFailingKeyringIsToldOnceAndThePasswordLastsForTheRun) {
    ConnectRig rig;
    rig.secrets.failWith("No keychain service available");
    rig.secrets.answerAll(); // the load's read fails: no password had to be kept yet
    EXPECT_TRUE(rig.view.items().empty());

    rig.fill("DALNET");
    for (const char* password : {"secret", "other"}) {
        rig.boxes.setText(Box::Password, password);
        rig.dialog.connect();
        rig.secrets.answerAll();
        EXPECT_EQ(rig.state.connection.pass, password);
        EXPECT_EQ(rig.boxes.text(Box::Password), password);
    }
    EXPECT_EQ(rig.keyringLines(),
              std::vector<std::string>{
                  "The nick password could not be saved in the desktop keyring (No keychain "
                  "service available). It is kept until Parlox closes, but it will not be "
                  "remembered for the next start.\r\n"});
    EXPECT_FALSE(rig.settings.contains("connection", "pass"));
    for (const test::Item& item : rig.view.items())
        EXPECT_EQ(item.text.find("secret"), std::string::npos) << item.text;
}

TEST(ConnectDialog, APasswordLeftInTheSettingsMovesToTheKeyringAndLeavesTheSettings) {
    for (bool failing : {false, true}) {
        ConnectRig rig;
        rig.secrets.answerAll();
        if (failing)
            rig.secrets.failWith("No keychain service available");
        rig.settings.write("connection", "pass", "old secret");
        settings::MemoryConnectDialogView boxes;
        ConnectDialog dialog{{boxes, rig.button, rig.timers, rig.settings, rig.secrets,
                              rig.messages, rig.connection, rig.view, rig.state, "kimlogin"}};
        dialog.load(settings::ServerList::parse(ServersIni));
        EXPECT_EQ(boxes.text(Box::Password), "old secret");
        // Until the keyring has answered, the settings keep it.
        EXPECT_EQ(rig.settings.read("connection", "pass", "?"), "old secret");
        rig.secrets.answerAll();
        EXPECT_EQ(rig.settings.read("connection", "pass", "?"), "") << failing;
        EXPECT_EQ(rig.secrets.secrets.count(PasswordKey), failing ? 0u : 1u);
        EXPECT_EQ(rig.keyringLines().size(), failing ? 1u : 0u);
        EXPECT_EQ(boxes.text(Box::Password), "old secret");
    }
}

TEST(ConnectDialog, AKeyringAnswerAfterTheDialogHasGoneDoesNothing) {
    platform::MemorySecretStore secrets;
    {
        ConnectRig rig;
        settings::MemoryConnectDialogView boxes;
        ConnectDialog dialog{{boxes, rig.button, rig.timers, rig.settings, secrets, rig.messages,
                              rig.connection, rig.view, rig.state, "kimlogin"}};
        dialog.load(settings::ServerList::parse(ServersIni));
        for (auto [box, text] : {std::pair{Box::Nick, "kim"}, std::pair{Box::Server, "DALNET"},
                                 std::pair{Box::RealName, "Kim"}, std::pair{Box::Email, "k@e.org"},
                                 std::pair{Box::Password, "secret"}})
            boxes.setText(box, text);
        ASSERT_TRUE(dialog.connect());
        ASSERT_EQ(secrets.pending(), 2u); // the load's read and the Connect's write
    }
    // Answered, these would write into the boxes and the status window that are gone.
    secrets.failWith("gone");
    secrets.answerAll();
    EXPECT_EQ(secrets.pending(), 0u);
}

} // namespace
