// The ngircd fixture and the raw client that end-to-end tests build on.
#include "support/NgircdServer.h"
#include "support/RawIrcClient.h"

#include <QTcpSocket>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace parlox::test {
namespace {

using testing::HasSubstr;

// After registering, the test waits for numeric 372 (a line of the message of the day) addressed
// to alice and then for 376 (end of the message of the day), so the welcome text must come from
// the server's configured MOTD.
TEST_F(NgircdTest, RawClientRegistersAndReceivesTheMotd) {
    RawIrcClient alice(QStringLiteral("alice"));
    ASSERT_TRUE(alice.connectAndRegister(server.port()));

    const auto motd = alice.waitForLine(QStringLiteral(" 372 alice "));
    // The transcript is printed on failure to show everything the client received up to then.
    ASSERT_TRUE(motd) << alice.transcript();
    EXPECT_THAT(motd->toStdString(), HasSubstr("Welcome to the Parlox local test server"));
    EXPECT_TRUE(alice.waitForLine(QStringLiteral(" 376 alice "))) << alice.transcript();
}

TEST_F(NgircdTest, ChannelMemberSeesTheOtherMembersMessage) {
    RawIrcClient alice(QStringLiteral("alice"));
    RawIrcClient bob(QStringLiteral("bob"));
    ASSERT_TRUE(alice.connectAndRegister(server.port()));
    ASSERT_TRUE(bob.connectAndRegister(server.port()));

    // alice waits for 366, the end of the NAMES reply, so she is in the channel before bob joins
    // and sees his JOIN relayed.
    alice.send(QStringLiteral("JOIN #parlox"));
    ASSERT_TRUE(alice.waitForLine(QStringLiteral(" 366 alice #parlox "))) << alice.transcript();
    bob.send(QStringLiteral("JOIN #parlox"));
    ASSERT_TRUE(alice.waitForLine(QStringLiteral(":bob!"))) << alice.transcript();

    // UTF-8 and mIRC colour codes pass through unchanged.
    alice.send(QStringLiteral("PRIVMSG #parlox :hello bob \x03"
                              "04red\x03 \u00e9t\u00e9"));
    // Bob's line must carry alice's prefix, and its trailing text must match byte for byte.
    const auto message = bob.waitForLine(QStringLiteral("PRIVMSG #parlox"));
    ASSERT_TRUE(message) << bob.transcript();
    EXPECT_TRUE(message->startsWith(QStringLiteral(":alice!")));
    EXPECT_TRUE(message->endsWith(QStringLiteral(":hello bob \x03"
                                                 "04red\x03 \u00e9t\u00e9")))
        << message->toStdString();
}

TEST(NgircdServerTest, StopsTheServerWhenDestroyed) {
    quint16 port = 0;
    {
        // The server lives in an inner scope, so its destructor runs before the probe, while a
        // registered client is still connected.
        NgircdServer server;
        ASSERT_TRUE(server.start());
        port = server.port();
        RawIrcClient alice(QStringLiteral("alice"));
        ASSERT_TRUE(alice.connectAndRegister(port));
    }
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    // A connect to the same port within 2 s must fail once the server is destroyed.
    EXPECT_FALSE(socket.waitForConnected(2000)) << "ngircd still listens on port " << port;
}

TEST(NgircdServerTest, MissingBinaryFailsWithAClearMessage) {
    NgircdServer server(QStringLiteral("/nonexistent/ngircd"));
    // start() returns an AssertionResult, so both its outcome and its message can be checked.
    const testing::AssertionResult started = server.start();
    EXPECT_FALSE(started);
    EXPECT_THAT(started.message(), HasSubstr("ngircd not found"));
    EXPECT_FALSE(server.isRunning());
}

} // namespace
} // namespace parlox::test
