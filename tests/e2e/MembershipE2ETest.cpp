// Nick lists against a real ngircd: its features, its mode lines and a kick of the user, as the
// server sends them to the protocol engine over the real Qt socket.
#include "support/LiveEngine.h"
#include "support/NgircdServer.h"
#include "support/RawIrcClient.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace parlox::test {
namespace {

constexpr int Wait = 10000;

TEST_F(NgircdTest, ModesOfTheServerAndTheUsersOwnKickReachTheNickList) {
    RawIrcClient amy(QStringLiteral("amy"));
    ASSERT_TRUE(amy.connectAndRegister(server.port()));
    amy.send(QStringLiteral("JOIN #side")); // the first member: its operator
    ASSERT_TRUE(amy.waitForLine(QStringLiteral(" 366 ")));

    LiveEngine kim("kim");
    kim.connectTo(server.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return kim.listed("#side").size() == 2; }, Wait))
        << kim.view.plainText();
    EXPECT_EQ(kim.listed("#side"), (std::vector<Entry>{{"kim", 1}, {" amy", 2}}));
    EXPECT_EQ(kim.channel("#side")->nickList().header(), "Users: 2");

    // Both letters of a combined change act; losing operator leaves the voice.
    amy.send(QStringLiteral("MODE #side +ov kim kim"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return kim.listsEntry("#side", {" kim", 2}); }, Wait));
    amy.send(QStringLiteral("MODE #side -o+b kim *!*@spam.example"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return kim.listsEntry("#side", {"kim", 3}); }, Wait));

    amy.send(QStringLiteral("KICK #side kim :enough for today"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kim.channel("#side")->inChannel(); }, Wait));
    EXPECT_EQ(kim.channel("#side")->conversation().plainText(),
              "kim has joined #side\r\nYou were kicked from this channel by amy (enough for "
              "today)\r\n");
    EXPECT_TRUE(kim.listed("#side").empty());
    EXPECT_TRUE(kim.channel("#parlox")->inChannel());
}

} // namespace
} // namespace parlox::test
