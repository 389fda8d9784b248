// The status window and the whole protocol engine over the real Qt socket, against a real
// ngircd on 127.0.0.1 (or a server played by the test), with a raw client as the other user.
#include "support/LiveEngine.h"
#include "support/NgircdServer.h"
#include "support/RawIrcClient.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace parlox::test {
namespace {

// Milliseconds each qWaitFor below waits before its condition counts as failed.
constexpr int Wait = 10000;

// Expected run for message text in black, as the channel view renders a member's words.
Item Black(const std::string& text) {
    return run(text, look(platform::colors::Black));
}
// Expected run for a sender's "<nick> " prefix, in blue, which comes before the message text.
Item BlueNick(const std::string& nick) {
    return run("<" + nick + "> ", look(platform::colors::Blue));
}

TEST_F(NgircdTest, EngineRegistersJoinsTheProductChannelAndShowsTheWelcomeAndMotd) {
    LiveEngine kim("kim");
    kim.connectTo(server.port());
    // Being listed in #parlox shows that registration and the automatic join both finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return kim.lists("#parlox", "kim"); }, Wait))
        << kim.transcript();

    EXPECT_EQ(kim.connection.nicko(), "kim");
    EXPECT_TRUE(kim.statusShows("Welcome to the Internet Relay Network kim")) << kim.transcript();
    EXPECT_EQ(kim.channel("#parlox")->frame().caption(), "Public Chat: #parlox");
    EXPECT_TRUE(kim.shows("#parlox", {run("kim has joined #parlox\r\n", look(Grey112))}))
        << kim.transcript();
    // The first member of a new channel is its operator.
    EXPECT_EQ(entriesOf(kim.channel("#parlox")->nickList()), (std::vector<Entry>{{" kim", 2}}));
    // The engine also joins #side by itself, after #parlox.
    EXPECT_TRUE(QTest::qWaitFor([&] { return kim.lists("#side", "kim"); }, Wait));

    // The message of the day (its text set in the server's configuration): red, ended by LF.
    const Item motd =
        run("- Welcome to the Parlox local test server\n", look(platform::colors::Red));
    // The MOTD run is searched among all items of the status view, wherever it lands among the
    // other server lines.
    EXPECT_NE(std::find(kim.view.items().begin(), kim.view.items().end(), motd),
              kim.view.items().end())
        << kim.transcript();
}

TEST_F(NgircdTest, TakenNickIsRetriedWithANumber) {
    // A raw client holds "kim" first, so the server refuses the engine's nick and the engine must
    // pick another.
    RawIrcClient first(QStringLiteral("kim"));
    ASSERT_TRUE(first.connectAndRegister(server.port()));

    LiveEngine kim("kim");
    kim.connectTo(server.port());
    // The retry appends a number to the nick, giving "kim2" here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return kim.lists("#parlox", "kim2"); }, Wait))
        << kim.transcript();
    EXPECT_EQ(kim.connection.nicko(), "kim2");
    EXPECT_EQ(kim.connection.smartnick(), 0);
}

// The server is played by the test, so that it can ping when it likes.
TEST(ProgramEngineE2E, ServerPingIsAnsweredWithExactlyOnePong) {
    QTcpServer fake;
    ASSERT_TRUE(fake.listen(QHostAddress::LocalHost));
    LiveEngine kim("kim");
    kim.connectTo(fake.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.hasPendingConnections(); }, Wait));
    QTcpSocket* peer = fake.nextPendingConnection();

    QByteArray received;
    // Appends whatever the peer has sent to received and counts CRLF endings. It returns false if
    // fewer than the wanted number of lines arrive within Wait, and since received keeps growing,
    // the count always covers everything read so far.
    auto receiveLines = [&](int lines) {
        return QTest::qWaitFor(
            [&] {
                received += peer->readAll();
                return received.count("\r\n") >= lines;
            },
            Wait);
    };
    // No server password: no PASS line.
    ASSERT_TRUE(receiveLines(2)) << received.toStdString();
    // Registration goes out in lowercase, nick first and then user.
    EXPECT_EQ(received, "nick kim\r\nuser kim localhost 127.0.0.1 :Parlox end to end\r\n");

    // Cleared so that the counts below cover only the replies to the pings.
    received.clear();
    // The welcome and the first ping arrive in one write, so the engine must split the lines
    // itself.
    peer->write(":fake 001 kim :Welcome\r\nPING :abc\r\n");
    ASSERT_TRUE(receiveLines(1)) << received.toStdString();
    // A second ping shows that nothing else came between.
    peer->write("PING :def\r\n");
    // Two lines in all after the second ping means exactly one PONG per ping, with nothing in
    // between.
    ASSERT_TRUE(receiveLines(2)) << received.toStdString();
    EXPECT_EQ(received, "PONG abc\r\nPONG def\r\n");
    // Each ping is noted after what the server said before, which stays.
    EXPECT_EQ(kim.view.plainText(),
              "Connected to IRC server\r\nWelcome\r\nPing Pong\r\nPing Pong\r\n");
}

TEST_F(NgircdTest, OtherMembersMessagesAndMovesReachTheChannelWindowAndNickList) {
    LiveEngine kim("kim");
    kim.state.show.leave = true;
    kim.connectTo(server.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return kim.lists("#parlox", "kim"); }, Wait))
        << kim.transcript();

    // A second user, driven raw, so the engine sees another member's join, messages, nick change,
    // part and quit.
    RawIrcClient lee(QStringLiteral("lee"));
    ASSERT_TRUE(lee.connectAndRegister(server.port()));
    lee.send(QStringLiteral("JOIN #parlox"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return kim.lists("#parlox", "lee"); }, Wait))
        << kim.transcript();
    EXPECT_TRUE(kim.shows("#parlox", {run("lee has joined #parlox\r\n", look(Grey112))}));

    lee.send(QStringLiteral("PRIVMSG #parlox :hello all"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return kim.shows("#parlox", {BlueNick("lee"), Black("hello all\r\n")});
        },
        Wait))
        << kim.transcript();

    // Raw bytes: \x03 with 4 colours "red" up to the next \x03, and \x02 turns bold on to the
    // line's end with no closing code, so the view must split the line into separate runs.
    lee.sendRaw("PRIVMSG #parlox :\x03"
                "4red\x03 and \x02"
                "bold");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return kim.shows("#parlox",
                             {BlueNick("lee"), run("red", look(platform::colors::Red)),
                              run(" and "), run("bold", look(std::nullopt, 12, true)), lineEnd()});
        },
        Wait))
        << kim.transcript();

    // A CTCP ACTION wrapped in \x01 is shown as "lee-->" followed by the action text, not as an
    // ordinary message.
    lee.sendRaw("PRIVMSG #parlox :\x01"
                "ACTION waves\x01");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return kim.shows("#parlox", {run("lee-->"), run(" waves", look(Pink)), lineEnd()});
        },
        Wait))
        << kim.transcript();

    // The nick change must rename the entry in the nick list, not add a new one beside it.
    lee.send(QStringLiteral("NICK leo"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return kim.lists("#parlox", "leo"); }, Wait))
        << kim.transcript();
    EXPECT_FALSE(kim.lists("#parlox", "lee"));
    EXPECT_TRUE(kim.statusShows("LEE has changed his/her nick to leo\n")) << kim.transcript();

    lee.send(QStringLiteral("PART #parlox :later"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kim.lists("#parlox", "leo"); }, Wait))
        << kim.transcript();
    EXPECT_TRUE(kim.shows("#parlox", {run("leo has left #parlox\r\n", look(Grey128))}))
        << kim.transcript();

    // lee rejoins so that the quit is seen from a channel the engine shares with him.
    lee.send(QStringLiteral("JOIN #parlox"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return kim.lists("#parlox", "leo"); }, Wait))
        << kim.transcript();
    lee.quit(QStringLiteral("bye"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kim.lists("#parlox", "leo"); }, Wait))
        << kim.transcript();
    // ngircd hands the quit message on in quotes.
    EXPECT_TRUE(kim.statusShows("leo has left with quit message (\"bye\")\r\n"))
        << kim.transcript();
    // Afterwards only kim is left, still marked as operator.
    EXPECT_EQ(entriesOf(kim.channel("#parlox")->nickList()), (std::vector<Entry>{{" kim", 2}}));
}

} // namespace
} // namespace parlox::test
