/*
 * Checks the ident responder, which is given a socket factory, a timer factory, a port and a
 * callback that returns the nick. Constructing it creates one socket and one disabled timer. start
 * turns the timer on at 250 ms, and each tick makes the socket listen on the port again unless it
 * is already listening or connected. An accepted query ends the listening and is answered once
 * with the port, the request id and the nick read at that moment. After that the connection is
 * left alone until the peer closes. The last test reads the port from the settings.
 */
#include "irc/IdentResponder.h"
#include "settings/SettingsReader.h"

#include "platform/memory/ManualTimer.h"
#include "platform/memory/MemorySettingsStore.h"
#include "platform/memory/MemorySocket.h"

#include <gtest/gtest.h>

using namespace parlox;
using platform::Socket;

namespace {

// A memory socket whose listening fails while `refuse` is set, the way a taken or privileged
// port fails: the state turns Failed and an error event is raised.
class RefusingSocket : public platform::MemorySocket {
public:
    // Counts every call, including refused ones; a refusal leaves the socket Failed and raises an
    // error instead of listening.
    void listen() override {
        ++listenCalls;
        if (!refuse) {
            MemorySocket::listen();
            return;
        }
        setState(Failed);
        raiseError(10048, "Address in use");
    }
    bool refuse = false;
    int listenCalls = 0;
};

class RefusingSocketFactory : public platform::SocketFactory {
public:
    // Ownership goes to the caller; created keeps only a raw pointer, which is usable while that
    // owner keeps the socket.
    std::unique_ptr<Socket> create() override {
        auto socket = std::make_unique<RefusingSocket>();
        created.push_back(socket.get());
        return socket;
    }
    std::vector<RefusingSocket*> created;
};

struct IdentRig {
    // sockets, timers, nick and nickReads are declared before responder, so they exist when it is
    // built. The callback counts each time the responder reads the nick.
    explicit IdentRig(std::string startNick = "kim", int port = 113)
        : nick(std::move(startNick)), responder(sockets, timers, port, [this] {
              ++nickReads;
              return nick;
          }) {
        // start runs in the constructor, so each test only has to fire the timer to get a
        // listening socket.
        responder.start();
    }
    RefusingSocket& ident() { return *sockets.created.at(0); }
    platform::ManualTimer& timer() { return *timers.created().at(0); }

    RefusingSocketFactory sockets;
    platform::ManualTimerFactory timers;
    std::string nick;
    int nickReads = 0;
    irc::IdentResponder responder;
};

TEST(IdentResponder, ListensOnTheIdentPortFromTheFirstTickOfARepeating250msTimer) {
    RefusingSocketFactory sockets;
    platform::ManualTimerFactory timers;
    irc::IdentResponder responder(sockets, timers, 113, [] { return std::string("kim"); });
    ASSERT_EQ(sockets.created.size(), 1u);
    ASSERT_EQ(timers.created().size(), 1u);
    EXPECT_FALSE(timers.created()[0]->enabled());

    responder.start();
    EXPECT_TRUE(timers.created()[0]->enabled());
    EXPECT_EQ(timers.created()[0]->interval(), 250);
    // Starting only enables the timer; the socket stays closed until the first tick.
    EXPECT_EQ(sockets.created[0]->state(), Socket::Closed);

    timers.created()[0]->fire();
    EXPECT_EQ(sockets.created[0]->state(), Socket::Listening);
    EXPECT_EQ(sockets.created[0]->localPort(), 113);
    EXPECT_EQ(sockets.created[0]->sent(), "");
}

TEST(IdentResponder, RepliesWithPortRequestIdAndNickAndNoLineEnd) {
    const struct {
        std::string nick;
        int port;
        int request;
        std::string reply;
    } cases[] = {
        {"kim", 113, 532, "113, 532:USERID:WIN32:kim"},
        {"", 113, 532, "113, 532:USERID:WIN32:"},
        {"Lee[2]", 40113, 7, "40113, 7:USERID:WIN32:Lee[2]"},
    };
    // An empty nick leaves nothing after the last colon, and the reply uses the configured port,
    // such as 40113, rather than a fixed 113.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        IdentRig rig(c.nick, c.port);
        rig.timer().fire();
        // Closes are counted after the listen, so a rise proves the listening socket was closed
        // before the query was accepted.
        const int closesBefore = rig.ident().closeCalls();

        rig.ident().requestConnection(c.request);

        EXPECT_EQ(rig.ident().sent(), c.reply);
        EXPECT_EQ(rig.ident().acceptedRequest(), c.request);
        EXPECT_EQ(rig.ident().state(), Socket::Connected);
        EXPECT_GT(rig.ident().closeCalls(), closesBefore); // the listening ended first
    }
}

TEST(IdentResponder, TakesTheNickInTheFieldAtTheMomentOfTheQuery) {
    IdentRig rig("kim");
    rig.timer().fire();
    rig.nick = "lee";
    // The nick has not been read yet; it is read only when a query is answered, which is why the
    // reply carries "lee".
    EXPECT_EQ(rig.nickReads, 0);

    rig.ident().requestConnection(1);

    EXPECT_EQ(rig.ident().sent(), "113, 1:USERID:WIN32:lee");
    EXPECT_EQ(rig.nickReads, 1);
}

TEST(IdentResponder, ServesOneQueryAtATimeIgnoresItsTextAndListensAgainAfterThePeerCloses) {
    IdentRig rig;
    rig.timer().fire();
    rig.ident().requestConnection(532);
    rig.ident().clearSent();

    // The peer's query is not read or answered again, and ticks leave the connection alone.
    rig.ident().receive("6667, 51234\r\n");
    const int closes = rig.ident().closeCalls();
    const int listens = rig.ident().listenCalls;
    rig.timer().fire();
    rig.timer().fire();
    EXPECT_EQ(rig.ident().sent(), "");
    EXPECT_EQ(rig.ident().state(), Socket::Connected);
    EXPECT_EQ(rig.ident().closeCalls(), closes);
    EXPECT_EQ(rig.ident().listenCalls, listens);

    // Only the peer's close frees the responder: the next tick listens on 113 again, and the new
    // query gets the nick as it is then.
    rig.ident().peerClose();
    EXPECT_EQ(rig.ident().state(), Socket::Closed);
    rig.timer().fire();
    EXPECT_EQ(rig.ident().state(), Socket::Listening);
    EXPECT_EQ(rig.ident().localPort(), 113);

    rig.nick = "kim_";
    rig.ident().requestConnection(533);
    EXPECT_EQ(rig.ident().sent(), "113, 533:USERID:WIN32:kim_");
}

TEST(IdentResponder, ATickListensAgainInEveryStateButListeningAndConnected) {
    const struct {
        int state;
        bool listensAgain;
    } cases[] = {
        {Socket::Closed, true}, {Socket::Resolving, true},  {Socket::Connecting, true},
        {Socket::Failed, true}, {Socket::Listening, false}, {Socket::Connected, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        IdentRig rig;
        rig.ident().setState(c.state);
        // Port 0 here makes a later 113 a sign of a fresh listen.
        rig.ident().setLocalPort(0);

        rig.timer().fire();

        EXPECT_EQ(rig.ident().listenCalls, c.listensAgain ? 1 : 0);
        EXPECT_EQ(rig.ident().closeCalls(), c.listensAgain ? 1 : 0);
        EXPECT_EQ(rig.ident().state(), c.listensAgain ? Socket::Listening : c.state);
        EXPECT_EQ(rig.ident().localPort(), c.listensAgain ? 113 : 0);
    }
}

TEST(IdentResponder, AFailedListenIsRetriedOnTheNextTickWithoutAnyMessage) {
    IdentRig rig;
    rig.ident().refuse = true;

    rig.timer().fire();
    EXPECT_EQ(rig.ident().state(), Socket::Failed);
    rig.timer().fire();
    EXPECT_EQ(rig.ident().listenCalls, 2);
    EXPECT_EQ(rig.ident().state(), Socket::Failed);
    EXPECT_TRUE(rig.timer().enabled());

    rig.ident().refuse = false;
    rig.timer().fire();
    EXPECT_EQ(rig.ident().state(), Socket::Listening);
    EXPECT_EQ(rig.ident().localPort(), 113);
    rig.timer().fire();
    // Two refused listens and one that worked; the fourth tick finds the socket listening and
    // skips it.
    EXPECT_EQ(rig.ident().listenCalls, 3); // listening: left alone
    EXPECT_EQ(rig.ident().sent(), "");
    // Nothing was sent and the nick was never read, since no query arrived.
    EXPECT_EQ(rig.nickReads, 0);
}

TEST(IdentResponder, PortSettingReadsAPortNumberAndFallsBackTo113) {
    const struct {
        const char* stored; // null: absent
        int port;
    } cases[] = {
        {nullptr, 113},   {"40113", 40113}, {" 6113 ", 6113}, {"1", 1},
        {"65535", 65535}, {"0", 113},       {"65536", 113},   {"-1", 113},
        {"", 113},        {"port", 113},    {"113.5", 113},   {"99999999999999999999", 113},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        platform::MemorySettingsStore store;
        if (c.stored)
            store.write("ident", "port", c.stored);
        // Only whole numbers from 1 to 65535 count, and surrounding spaces are allowed. Zero,
        // out-of-range, negative, empty, non-numeric, fractional and overflowing text all fall
        // back to 113.
        EXPECT_EQ(settings::SettingsReader(store).identPort(), c.port);
    }
}

} // namespace
