#include "session/ServerConnection.h"
#include "platform/memory/ManualTimer.h"
#include "platform/memory/MemorySocket.h"
#include "state/ConnectionInfo.h"

#include <gtest/gtest.h>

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
    void connectionClosed() override { note("closed"); }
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

struct ConnectionRig {
    platform::MemorySocketFactory sockets;
    platform::ManualTimerFactory timers;
    state::ConnectionInfo info;
    session::ServerConnection connection{sockets.create(), timers, info};
    std::vector<std::string> events;
    platform::MemorySocket& socket() { return *sockets.created().front(); }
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
                                                    "line :irc NOTICE kim :cut", "closed"}));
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
    rig.connection.disconnect();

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
        void connectionClosed() override {
            RecordingListener::connectionClosed();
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
                                                    "first: closed", "first: opened"}));
}

} // namespace
