// Registration and the life of a connection against a real ngircd: nicks the server takes as
// they are, taken nicks, a question left open for longer than the server waits for a PONG, and
// a server that sends lines ended by LF alone.
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/QtSocket.h"
#include "platform/qt/QtTimer.h"
#include "support/NgircdServer.h"
#include "support/RawIrcClient.h"
#include "support/ReceivedLines.h"
#include "unit/StatusRig.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace parlox::test {
namespace {

constexpr int Wait = 10000;

// The protocol engine over the real socket and timers, asking its questions with Qt's message
// boxes, as the program does.
struct QtEngine : BasicStatusRig<platform::QtSocketFactory, platform::QtTimerFactory> {
    QtEngine() { state.connection.channel = ""; }

    bool connectAs(const std::string& nick, quint16 port) {
        return connection.connectAs({"127.0.0.1", port, nick, "Parlox end to end", "anna"});
    }
    bool registered() { return directory.findChannelWindow("#parlox") != nullptr; }
    bool channelShows(const std::string& channel, const std::string& text) {
        auto* window = directory.findChannelWindow(channel);
        return window && window->conversation().plainText().find(text) != std::string::npos;
    }
    bool statusShows(const std::string& text) {
        return view.plainText().find(text) != std::string::npos;
    }

    QWidget mainWindow;
    platform::QtMessageBoxes boxes{&mainWindow};
    RecordingDispatcherHost dispatcherHost;
    session::ProtocolEngine engine{status, directory, dispatcherHost, boxes, state};
};

QMessageBox* openQuestion() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// Nicks with signs that user names may not hold, and a nick taken by someone else while the
// user gave none of his own.
TEST_F(NgircdTest, OddNicksAndAChosenNickRegister) {
    for (const std::string nick : {"we|rd[]^", "[x]`_"}) {
        QtEngine engine;
        ASSERT_TRUE(engine.connectAs(nick, server.port()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return engine.registered(); }, Wait))
            << nick << "\n"
            << engine.view.plainText() << server.output().toStdString();
        EXPECT_EQ(engine.connection.nicko(), nick);
    }
    // This server takes no letters beyond ASCII in nicks: the user is told plainly.
    QtEngine jorg;
    ASSERT_TRUE(jorg.connectAs("j\xC3\xB6rg", server.port()));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return jorg.statusShows("The server refused the nick j\xC3\xB6rg: Erroneous"); },
        Wait))
        << jorg.view.plainText();

    RawIrcClient first(QStringLiteral("guest"));
    ASSERT_TRUE(first.connectAndRegister(server.port()));
    QtEngine guest;
    ASSERT_TRUE(guest.connectAs("guest", server.port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return guest.registered(); }, Wait))
        << guest.view.plainText();
    EXPECT_EQ(guest.connection.nicko(), "guest2");
}

// A question asked while a server line is handled (here: the channel only lets registered
// nicks speak) does not hold the connection: while it stays open longer than the server waits
// for an answer to its PING, lines go on being handled and the PINGs answered.
TEST(ConnectionE2E, AnOpenQuestionDoesNotStopTheConnection) {
    NgircdServer server;
    server.setSetting(QStringLiteral("PingTimeout"), QStringLiteral("5"));
    server.setSetting(QStringLiteral("PongTimeout"), QStringLiteral("3"));
    ASSERT_TRUE(server.start());

    RawIrcClient lee(QStringLiteral("lee"));
    ASSERT_TRUE(lee.connectAndRegister(server.port()));
    lee.send(QStringLiteral("JOIN #reg,#parlox"));
    lee.send(QStringLiteral("MODE #reg +M"));
    ASSERT_TRUE(lee.waitForLine(QStringLiteral("MODE #reg +M")));

    QtEngine kim;
    ASSERT_TRUE(kim.connectAs("kim", server.port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return kim.registered(); }, Wait)) << kim.view.plainText();
    kim.connection.sendLine("JOIN #reg");
    ASSERT_TRUE(QTest::qWaitFor([&] { return kim.directory.findChannelWindow("#reg"); }, Wait));

    // Should a question still hold the connection, this ends it after a while, so that the
    // test fails instead of waiting for ever.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    rescue.start(20000);

    kim.connection.sendLine("PRIVMSG #reg :may I?");
    ASSERT_TRUE(QTest::qWaitFor([] { return openQuestion() != nullptr; }, Wait))
        << kim.view.plainText();
    const QString question = openQuestion()->text();
    EXPECT_EQ(question.toStdString(),
              "You need to register in order to speak in this channel.Would you like to register "
              "now");

    // Longer than the server's ping timeout and the time it waits for the answer.
    QTest::qWait(5000);
    lee.send(QStringLiteral("PRIVMSG #parlox :said while the question is open"));
    QTest::qWait(5000);
    EXPECT_TRUE(kim.connection.connected()) << kim.view.plainText();
    EXPECT_TRUE(kim.statusShows("Ping Pong")) << "the server pinged and was answered";
    EXPECT_TRUE(kim.channelShows("#parlox", "said while the question is open"));
    // What the server said earlier is still in the status window.
    EXPECT_TRUE(kim.statusShows("Welcome to the Parlox local test server")) << kim.view.plainText();
    ASSERT_NE(openQuestion(), nullptr) << "the question is still open";

    openQuestion()->button(QMessageBox::No)->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return openQuestion() == nullptr; }, Wait));
    EXPECT_EQ(kim.dispatcherHost.nickRegistrationShown, 0);
    lee.send(QStringLiteral("PRIVMSG #parlox :after the answer"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return kim.channelShows("#parlox", "after the answer"); }, Wait));
    EXPECT_TRUE(kim.connection.connected());
}

// A server (or bouncer) that ends its lines with LF alone, played by the test.
TEST(ConnectionE2E, LinesEndedByLfAloneAreHandledOneByOne) {
    QTcpServer fake;
    ASSERT_TRUE(fake.listen(QHostAddress::LocalHost));
    QtEngine kim;
    ASSERT_TRUE(kim.connectAs("kim", fake.serverPort()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.hasPendingConnections(); }, Wait));
    QTcpSocket* peer = fake.nextPendingConnection();
    ReceivedLines received(*peer);
    const auto endingIn = [](const QByteArray& end) {
        return [end](const QByteArray& line) { return line.endsWith(end); };
    };
    ASSERT_TRUE(received.waitFor(endingIn(" 127.0.0.1 :Parlox end to end"), Wait))
        << received.transcript();

    peer->write(":fake 001 kim :Welcome\n:fake 003 kim :created\nPING :lf\n"
                ":lee!l@h PRIVMSG #parlox :hello\n");
    ASSERT_TRUE(received.waitFor(endingIn("PONG lf"), Wait)) << received.transcript();
    EXPECT_TRUE(std::ranges::any_of(received.all(), endingIn("join #parlox")))
        << received.transcript();
    EXPECT_TRUE(QTest::qWaitFor([&] { return kim.channelShows("#parlox", "hello"); }, Wait));
    EXPECT_EQ(kim.view.plainText().find(":fake"), std::string::npos)
        << "no raw protocol shown: " << kim.view.plainText();
}

} // namespace
} // namespace parlox::test
