#include "session/ServerConnection.h"
#include "platform/memory/ManualTimer.h"
#include "platform/memory/MemorySocket.h"
#include "state/ConnectionInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace parlox;

namespace {

// Writes down every event as a word, the line or reason after it.
class RecordingListener : public session::ConnectionListener {
public:
    explicit RecordingListener(std::vector<std::string>& events, std::string name = {})
        : m_events(events), m_name(std::move(name)) {}
    void connectionOpened() override { note("opened"); }
    void lineReceived(const irc::Message& line) override { note("line " + line.raw); }
    void connectionClosed(const std::string& reason) override { note("closed " + reason); }
    void connectionEnded() override { note("ended"); }
    void registrationTimedOut() override { note("timed out"); }
    void attemptFailed(const std::string& host, int port, const std::string& reason) override {
        note("failed " + host + ":" + std::to_string(port) + " " + reason);
    }
    void nickRefused(const std::string& nick, const std::string&) override {
        note("nick refused " + nick);
    }
    void negotiationNote(const std::string& text) override { note("note " + text); }

private:
    void note(const std::string& event) {
        m_events.push_back(m_name.empty() ? event : m_name + ": " + event);
    }
    std::vector<std::string>& m_events;
    std::string m_name;
};

// The connection over a recording socket and manual timers. Its clock moves only when a test
// moves it: lines are handled in one go unless handling them takes time.
struct ConnectionRig {
    ConnectionRig() {
        connection.setClock([this] { return now; });
    }
    platform::MemorySocketFactory sockets;
    platform::ManualTimerFactory timers;
    state::ConnectionInfo info;
    session::ServerConnection connection{sockets.create(), timers, info};
    std::vector<std::string> events;
    std::chrono::steady_clock::time_point now;
    platform::MemorySocket& socket() { return *sockets.created().front(); }
    // The timer that handles waiting lines on a later turn of the event loop.
    platform::ManualTimer& nextTurn() { return *timers.created().at(2); }
};

// No window is involved: the connection registers, frames lines and reports its life to a
// listener, in the order it happens.
TEST(ServerConnection, ReportsItsLifeToAListenerWithoutAnyWindow) {
    ConnectionRig rig;
    RecordingListener listener(rig.events);
    rig.connection.addListener(listener);

    EXPECT_FALSE(rig.connection.connectAs({"irc.example.net", 6667, "two words", "", "kim"}));
    ASSERT_TRUE(rig.connection.connectAs({"irc.example.net", 6667, "kim", "Kim", "kim"}));
    rig.socket().completeConnect();
    EXPECT_EQ(rig.socket().sent(),
              "nick kim\r\nuser kim " + rig.socket().localHostName() + " irc.example.net :Kim\r\n");
    rig.socket().receive(":irc 001 kim :Welcome\r\n:irc NOTICE kim :cut");
    EXPECT_TRUE(rig.connection.sendLine("PRIVMSG #x :a\r\nQUIT"));
    rig.socket().peerClose();
    EXPECT_FALSE(rig.connection.sendLine("PRIVMSG #x :after"));

    EXPECT_EQ(rig.events, (std::vector<std::string>{"nick refused two words", "opened",
                                                    "line :irc 001 kim :Welcome",
                                                    "line :irc NOTICE kim :cut", "closed closed by the server"}));
    // What was sent while connected went out as one line, its line break taken out.
    EXPECT_NE(rig.socket().sent().find("PRIVMSG #x :aQUIT\r\n"), std::string::npos);
}

TEST(ServerConnection, AttemptsThatFailOrTimeOutAndTheUsersEndAreReported) {
    ConnectionRig rig;
    RecordingListener listener(rig.events);
    rig.connection.addListener(listener);

    rig.connection.connectTo("irc.example.net", 6667);
    rig.connection.connectTo("irc.example.net", 6668); // the first is given up
    rig.connection.abandonAttempt();
    rig.connection.connectTo("irc.example.net", 6669);
    rig.socket().completeConnect();
    rig.timers.created().front()->fire(); // no welcome within the registration's time
    rig.connection.connectTo("irc.example.net", 6669);
    rig.socket().completeConnect();
    rig.connection.disconnect("");

    EXPECT_EQ(rig.events, (std::vector<std::string>{"failed irc.example.net:6667 no answer in time",
                                                    "failed irc.example.net:6668 no answer in time",
                                                    "opened", "timed out", "opened", "ended"}));
    EXPECT_FALSE(rig.connection.connected());
}

// Listeners hear each event in the order they were added; one removed while another is told
// hears nothing more, and a listener that goes away is never called again.
TEST(ServerConnection, ListenersAreToldInOrderAndRemovedOnesHearNothing) {
    ConnectionRig rig;
    RecordingListener second(rig.events, "second");
    struct RemovingListener : RecordingListener {
        RemovingListener(std::vector<std::string>& events, session::ServerConnection& connection,
                         ConnectionListener& other)
            : RecordingListener(events, "first"), connection(connection), other(other) {}
        void connectionClosed(const std::string& reason) override {
            RecordingListener::connectionClosed(reason);
            connection.removeListener(other);
        }
        session::ServerConnection& connection;
        ConnectionListener& other;
    } first(rig.events, rig.connection, second);
    rig.connection.addListener(first);
    rig.connection.addListener(second);

    rig.connection.connectTo("irc.example.net", 6667);
    rig.socket().completeConnect();
    rig.socket().peerClose();
    {
        RecordingListener gone(rig.events, "gone");
        rig.connection.addListener(gone);
        rig.connection.removeListener(gone);
    }
    rig.connection.connectTo("irc.example.net", 6667);
    rig.socket().completeConnect();

    EXPECT_EQ(rig.events, (std::vector<std::string>{"first: opened", "second: opened",
                                                    "first: closed closed by the server", "first: opened"}));
}

} // namespace

namespace parlox::test {
namespace {

// A silent link is pinged after a quiet interval and given up one interval later; anything
// heard in between keeps it; the answer to our own PING reaches no listener.
TEST(ServerConnection, ASilentLinkIsPingedThenGivenUpAsPingTimeout) {
    ConnectionRig rig;
    RecordingListener listener(rig.events);
    rig.connection.addListener(listener);
    ASSERT_TRUE(rig.connection.connectAs({"irc.example.net", 6667, "kim", "Kim", "kim"}));
    rig.socket().completeConnect();
    platform::ManualTimer& check = *rig.timers.created().at(1);
    ASSERT_TRUE(check.enabled());
    EXPECT_EQ(check.interval(), session::QuietLinkCheck::Interval);

    rig.socket().receive(":irc 001 kim :Welcome\r\n");
    rig.socket().clearSent();
    check.fire(); // something was heard: no PING
    EXPECT_EQ(rig.socket().sent(), "");
    check.fire(); // a quiet interval
    EXPECT_EQ(rig.socket().sent(), "PING :parlox-link-check\r\n");
    rig.socket().receive(":irc PONG irc :parlox-link-check\r\n");
    check.fire(); // answered: the link holds, and the answer was not passed on
    EXPECT_TRUE(rig.connection.connected());
    EXPECT_EQ(rig.events.back(), "line :irc 001 kim :Welcome");

    check.fire();
    check.fire(); // pinged and nothing came back
    EXPECT_FALSE(rig.connection.connected());
    EXPECT_FALSE(check.enabled());
    EXPECT_EQ(rig.events.back(), "closed Ping timeout");
}

// The reason a close is reported with: the server's ERROR line, else the socket's description,
// else a plain one. A QUIT sent on the connection marks its close as asked for; a new
// connection starts unmarked.
TEST(ServerConnection, ACloseCarriesItsReasonAndAQuitMarksItAsAsked) {
    struct Case {
        std::string received;
        std::string socketError;
        bool quit;
        std::string event;
    };
    for (const Case& c : std::vector<Case>{
             {"ERROR :Closing connection: kim (Quit: bye)\r\n", "", true,
              "closed Closing connection: kim (Quit: bye)"},
             {"ERROR :Closing connection\r\n", "The remote host closed the connection", false,
              "closed Closing connection"},
             {"", "Connection reset by peer", false, "closed Connection reset by peer"},
             {"", "", false, "closed closed by the server"},
         }) {
        ConnectionRig rig;
        RecordingListener listener(rig.events);
        rig.connection.addListener(listener);
        ASSERT_TRUE(rig.connection.connectAs({"irc.example.net", 6667, "kim", "Kim", "kim"}));
        rig.socket().completeConnect();
        if (c.quit)
            rig.connection.sendLine("quit :bye");
        if (!c.received.empty())
            rig.socket().receive(c.received);
        if (!c.socketError.empty())
            rig.socket().peerError(104, c.socketError);
        rig.socket().peerClose();
        EXPECT_EQ(rig.events.back(), c.event) << c.received;
        EXPECT_EQ(rig.connection.quitSent(), c.quit);
        ASSERT_TRUE(rig.connection.reconnect());
        EXPECT_FALSE(rig.connection.quitSent());
        EXPECT_EQ(rig.socket().host(), "irc.example.net");
    }
}

// The user's disconnect says QUIT with the quit message, or a bare QUIT without one.
TEST(ServerConnection, TheUsersDisconnectSaysQuitWithTheMessage) {
    for (const auto& [message, line] : std::vector<std::pair<std::string, std::string>>{
             {"Parlox", "QUIT :Parlox\r\n"}, {"", "QUIT\r\n"}}) {
        ConnectionRig rig;
        rig.connection.connectTo("irc.example.net", 6667);
        rig.socket().completeConnect();
        rig.socket().clearSent();
        rig.connection.disconnect(message);
        EXPECT_EQ(rig.socket().sent(), line);
        EXPECT_FALSE(rig.connection.connected());
    }
}

// A listener whose every line takes time to handle, as a line that opens a window does.
class CostlyListener : public RecordingListener {
public:
    CostlyListener(ConnectionRig& rig, std::chrono::milliseconds cost)
        : RecordingListener(rig.events), m_rig(rig), m_cost(cost) {}
    void lineReceived(const irc::Message& line) override {
        RecordingListener::lineReceived(line);
        m_rig.now += m_cost;
    }

private:
    ConnectionRig& m_rig;
    std::chrono::milliseconds m_cost;
};

// A connection open to a server, with nothing heard yet, whose every line takes a little over a
// third of the budget: three lines spend it.
struct CostlyConnection : ConnectionRig {
    CostlyConnection() {
        connection.addListener(listener);
        connection.connectTo("irc.example.net", 6667);
        socket().completeConnect();
        events.clear();
    }
    CostlyListener listener{*this, session::LineQueue::Budget / 3 + std::chrono::milliseconds(1)};
};

std::vector<std::string> linesEvents(const std::vector<std::string>& lines) {
    std::vector<std::string> events;
    for (const std::string& line : lines)
        events.push_back("line " + line);
    return events;
}

// Lines are handled for as long as the budget allows in one turn; the rest wait for the next
// turn in order, and lines arriving meanwhile queue behind them. A line longer than the budget
// is still handled whole.
TEST(ServerConnection, LinesBeyondTheBudgetWaitForTheNextTurnInOrder) {
    CostlyConnection rig;
    EXPECT_FALSE(rig.nextTurn().enabled());

    rig.socket().receive("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng");
    EXPECT_EQ(rig.events, linesEvents({"a", "b", "c"})) << "three lines spend the budget";
    EXPECT_EQ(rig.connection.waitingLines(), 3u);
    EXPECT_TRUE(rig.nextTurn().enabled());
    rig.socket().receive("\r\nh\r\n"); // behind the others, though it came in a turn of its own
    EXPECT_EQ(rig.events.size(), 3u);
    EXPECT_TRUE(rig.nextTurn().fire());
    EXPECT_EQ(rig.events, linesEvents({"a", "b", "c", "d", "e", "f"}));
    EXPECT_TRUE(rig.nextTurn().fire());
    EXPECT_EQ(rig.events, linesEvents({"a", "b", "c", "d", "e", "f", "g", "h"}));
    EXPECT_FALSE(rig.nextTurn().enabled()) << "nothing waits";
    EXPECT_EQ(rig.connection.waitingLines(), 0u);

    rig.socket().receive("i\r\nj\r\n"); // nothing waits: handled at once
    EXPECT_EQ(rig.events.back(), "line j");

    CostlyListener slow(rig, session::LineQueue::Budget * 4);
    rig.connection.addListener(slow);
    rig.events.clear();
    rig.socket().receive("k\r\nl\r\n");
    EXPECT_EQ(rig.events, (std::vector<std::string>{"line k", "line k"})) << "one line, whole";
    rig.nextTurn().fire();
    EXPECT_EQ(rig.events.size(), 4u);
}

// A close by the server comes after the lines it sent before it, its last partial line
// included, and carries the reason of an ERROR line among them.
TEST(ServerConnection, TheServersCloseIsToldAfterTheLinesWaitingBeforeIt) {
    CostlyConnection rig;
    rig.socket().receive("a\r\nb\r\nc\r\nd\r\nERROR :Closing link\r\nlast");
    rig.socket().peerClose();
    EXPECT_EQ(rig.events, linesEvents({"a", "b", "c"}));
    EXPECT_FALSE(rig.connection.connected());
    rig.nextTurn().fire();
    std::vector<std::string> expected =
        linesEvents({"a", "b", "c", "d", "ERROR :Closing link", "last"});
    expected.push_back("closed Closing link");
    EXPECT_EQ(rig.events, expected);
    EXPECT_FALSE(rig.nextTurn().enabled());
}

// Lines still waiting when the connection is replaced or ended from this side are dropped with
// it (and a close of the server's behind them is not told any more): nothing of the old
// connection reaches the listeners after that, and the new connection's lines come at once.
TEST(ServerConnection, WaitingLinesAreDroppedWhenTheConnectionIsReplacedOrEnded) {
    struct Case {
        std::string name;
        std::function<void(CostlyConnection&)> end;
        std::string event; // what the listener hears of the end
    };
    const std::vector<Case> cases{
        {"disconnect", [](CostlyConnection& rig) { rig.connection.disconnect(""); }, "ended"},
        {"a new connection",
         [](CostlyConnection& rig) { rig.connection.connectTo("irc.example.net", 6668); }, ""},
        {"the registration's timeout",
         [](CostlyConnection& rig) { rig.timers.created().at(0)->fire(); }, "timed out"},
    };
    for (bool serverClosed : {false, true}) {
        for (const Case& c : cases) {
            CostlyConnection rig;
            rig.socket().receive("a\r\nb\r\nc\r\nd\r\ne\r\n");
            if (serverClosed)
                rig.socket().peerClose();
            c.end(rig);
            EXPECT_EQ(rig.connection.waitingLines(), 0u) << c.name;
            EXPECT_FALSE(rig.nextTurn().enabled()) << c.name;
            std::vector<std::string> expected = linesEvents({"a", "b", "c"});
            if (!c.event.empty())
                expected.push_back(c.event);
            EXPECT_EQ(rig.events, expected) << c.name << (serverClosed ? ", server closed" : "");

            rig.connection.connectTo("irc.example.net", 6669);
            rig.socket().completeConnect();
            rig.events.clear();
            rig.socket().receive("new\r\n");
            EXPECT_EQ(rig.events, linesEvents({"new"})) << c.name;
        }
    }
}

} // namespace
} // namespace parlox::test
