/*
 * Drives QtSocket, made through QtSocketFactory, against real loopback connections. The tests
 * cover connecting, sending and receiving, accepting or dropping incoming requests by id, and
 * reporting a refused connection. They also cover how reading behaves under nested event loops,
 * floods and a read limit. Each test installs callbacks with setHandlers, then spins the Qt event
 * loop through QTest::qWaitFor or runUntil until a condition holds or the time runs out. Handlers
 * capture the test's locals by reference, so every wait must finish before the test returns.
 */
#include "platform/qt/QtSocket.h"
#include "support/RunUntil.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using parlox::platform::QtSocketFactory;
using parlox::platform::Socket;

namespace {

// Milliseconds each wait allows before the test fails.
constexpr int Wait = 5000;

TEST(QtSocket, ConnectsSendsInOrderReceivesInPiecesAndReportsThePeersClose) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QtSocketFactory factory;
    std::unique_ptr<Socket> socket = factory.create();
    bool connected = false, closed = false;
    std::string received;
    // onDataArrival calls getData to take the bytes that came; the size argument is not used here.
    socket->setHandlers({.onConnect = [&] { connected = true; },
                         .onDataArrival = [&](std::size_t) { received += socket->getData(); },
                         .onClose = [&] { closed = true; }});

    // A new socket starts Closed.
    EXPECT_EQ(socket->state(), Socket::Closed);
    socket->connect("127.0.0.1", server.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected; }, Wait));
    EXPECT_EQ(socket->state(), Socket::Connected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, Wait));
    QTcpSocket* peer = server.nextPendingConnection();

    socket->sendData("one\r\n");
    // The length constructor keeps the embedded NUL, which a C string would cut off; the socket
    // must send all 6 bytes.
    socket->sendData(std::string("two\0\r\n", 6));
    QByteArray got;
    // The peer may get the bytes over several reads, so they are gathered until all 11 are in: 5
    // from the first send plus 6 from the second, in the order sent.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            got += peer->readAll();
            return got.size() >= 11;
        },
        Wait));
    EXPECT_EQ(got, QByteArray("one\r\ntwo\0\r\n", 11));

    // A line split across two writes: the first 8 bytes, up to the carriage return, must reach the
    // handler on their own before the line feed is sent, so the socket passes on partial lines.
    peer->write("PING :1\r");
    peer->flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 8; }, Wait));
    peer->write("\n");
    // The peer closes right after the last byte; onClose must come after it, so received holds all
    // 9 bytes when closed is set.
    peer->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, Wait));
    EXPECT_EQ(received, "PING :1\r\n");
    EXPECT_EQ(socket->state(), Socket::Closed);
}

TEST(QtSocket, ListenerAcceptsARequestByItsIdAndRefusedRequestsAreDropped) {
    QtSocketFactory factory;
    std::unique_ptr<Socket> listener = factory.create();
    std::vector<int> requests;
    bool acceptNext = false;
    // Each incoming connection is reported by an id; the first request is left unanswered and the
    // second is accepted.
    listener->setHandlers({.onConnectionRequest = [&](int id) {
        requests.push_back(id);
        if (acceptNext) {
            // The listener stops listening before taking the connection with that id, and
            // afterwards it is Connected itself, carrying the accepted link.
            listener->close();
            listener->accept(id);
        }
    }});
    // Port 0 lets the system pick a free port; localPort then reports the one chosen.
    listener->setLocalPort(0);
    listener->listen();
    ASSERT_EQ(listener->state(), Socket::Listening);
    int port = listener->localPort();
    ASSERT_GT(port, 0);

    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.size() == 1; }, Wait));
    // A request the handler does not accept is dropped, so the client sees its connection closed.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return refused.state() == QAbstractSocket::UnconnectedState; }, Wait));

    acceptNext = true;
    QTcpSocket accepted;
    accepted.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener->state() == Socket::Connected; }, Wait));
    ASSERT_EQ(requests.size(), 2u);
    // Each request carries its own id.
    EXPECT_NE(requests[0], requests[1]);

    bool sent = false;
    // setHandlers replaces the earlier set; onSendComplete fires once the data has been written
    // out.
    listener->setHandlers({.onSendComplete = [&] { sent = true; }});
    listener->sendData("hello");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent; }, Wait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted.bytesAvailable() == 5; }, Wait));
    EXPECT_EQ(accepted.readAll(), "hello");
}

TEST(QtSocket, RefusedConnectionReportsAnErrorAndCloseIsHarmlessTwice) {
    // Listening and then closing yields a loopback port that nothing listens on, so the connect
    // below is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    quint16 port = probe.serverPort();
    probe.close(); // nothing listens there now

    QtSocketFactory factory;
    std::unique_ptr<Socket> socket = factory.create();
    int errors = 0;
    socket->setHandlers({.onError = [&](int, const std::string&) { ++errors; }});
    socket->connect("127.0.0.1", port);
    // The refusal is reported through onError once and leaves the socket Failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors == 1; }, Wait));
    EXPECT_EQ(socket->state(), Socket::Failed);
    // Calling close on a failed socket, and again on a closed one, must both end in Closed without
    // an error.
    socket->close();
    socket->close();
    EXPECT_EQ(socket->state(), Socket::Closed);
}

} // namespace

namespace {

// A handler that runs a nested event loop (a modal question, say) while more data arrive: Qt
// signals nothing new for them while the handler runs, and yet they are handled right after it,
// without the peer having to send another byte.
TEST(QtSocket, DataThatArrivedDuringAHandlerIsDeliveredWithoutWaitingForMore) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QtSocketFactory factory;
    std::unique_ptr<Socket> socket = factory.create();
    QTcpSocket* peer = nullptr;
    std::vector<std::string> arrivals;
    // The first arrival makes the peer send again and then runs a 300 ms nested loop; the second
    // piece arrives while this handler is still running.
    socket->setHandlers({.onDataArrival = [&](std::size_t) {
        arrivals.push_back(socket->getData());
        if (arrivals.size() == 1) {
            peer->write("second\r\n");
            peer->flush();
            QTest::qWait(300); // the nested loop in which the second piece arrives
        }
    }});
    socket->connect("127.0.0.1", server.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, Wait));
    peer = server.nextPendingConnection();
    peer->write("first\r\n");
    // This passes only if the socket looks for buffered bytes again once the handler returns,
    // since the peer sends nothing more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrivals.size() == 2; }, Wait))
        << "the second piece waits for more data";
    EXPECT_EQ(arrivals, (std::vector<std::string>{"first\r\n", "second\r\n"}));
}

} // namespace

namespace {

// A flood is handed on in slices with other events between them, and the peer's close comes
// only after its last byte, even when the peer wrote everything and closed at once.
TEST(QtSocket, AFloodArrivesInSlicesWithEventsBetweenThemAndWholeBeforeTheClose) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QtSocketFactory factory;
    std::unique_ptr<Socket> socket = factory.create();
    std::string received;
    std::size_t largestSlice = 0;
    int timerTicks = 0;
    std::size_t receivedAtFirstTick = 0;
    bool closed = false;
    std::size_t receivedAtClose = 0;
    socket->setHandlers({.onDataArrival =
                             [&](std::size_t) {
                                 std::string slice = socket->getData();
                                 largestSlice = std::max(largestSlice, slice.size());
                                 received += slice;
                                 // A zero-delay timer is queued only on the first slice; if the
                                 // socket handed over the whole flood in one go, the timer would
                                 // first run after all of it.
                                 if (received.size() == slice.size())
                                     QTimer::singleShot(0, [&] {
                                         if (timerTicks++ == 0)
                                             receivedAtFirstTick = received.size();
                                     });
                             },
                         .onClose =
                             [&] {
                                 closed = true;
                                 receivedAtClose = received.size();
                             }});
    socket->connect("127.0.0.1", server.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, Wait));
    QTcpSocket* peer = server.nextPendingConnection();
    std::string flood;
    // Builds at least 2,000,000 bytes of short numbered lines, far more than one slice.
    for (int i = 0; flood.size() < 2'000'000; ++i)
        flood += ":irc.test 322 me #chan" + std::to_string(i) + " 5 :a topic\r\n";
    peer->write(flood.data(), static_cast<qint64>(flood.size()));
    // The close follows the write at once, so data and close can be pending together.
    peer->disconnectFromHost();

    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, Wait));
    EXPECT_EQ(receivedAtClose, flood.size());
    // EXPECT_TRUE is used rather than EXPECT_EQ so that a failure does not print two megabytes.
    EXPECT_TRUE(received == flood);
    EXPECT_LE(largestSlice, static_cast<std::size_t>(parlox::platform::QtSocket::MaxSliceBytes));
    EXPECT_EQ(timerTicks, 1);
    EXPECT_LT(receivedAtFirstTick, flood.size()) << "the event loop waited for the whole flood";
}

} // namespace

namespace {

// A peer that writes far faster than the program takes its bytes: the socket holds no more than
// its read limit, and yet every byte comes in order, whether it is taken in the DataArrival
// event or a moment later (as a download does once its question has been answered).
TEST(QtSocket, AReadLimitHoldsAFastPeerBackAndLosesOrReordersNothing) {
    // More than one take's slice, so that a take leaves bytes in the full buffer behind it.
    constexpr std::size_t Limit = 3 * parlox::platform::QtSocket::MaxSliceBytes;
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QtSocketFactory factory;
    std::unique_ptr<Socket> socket = factory.create();
    // The socket must keep at most Limit bytes in its Qt buffer and hold the peer back until they
    // are taken.
    socket->setReadLimit(Limit);
    QTcpSocket* inner = nullptr;
    std::string received;
    qint64 mostWaiting = 0;
    int arrivals = 0;
    // This is the context object of the delayed takes; Qt drops a single-shot functor whose
    // context is destroyed, so no take runs after the locals are gone.
    QObject takesLater; // ends the late takes with the test
    socket->setHandlers({.onDataArrival = [&](std::size_t) {
        // Records the largest backlog the inner Qt socket held at any arrival; it must never
        // exceed Limit.
        if (inner)
            mostWaiting = std::max(mostWaiting, inner->bytesAvailable());
        // Odd arrivals take the data at once and even ones a millisecond later, so both ways of
        // taking are exercised.
        if (++arrivals % 2)
            received += socket->getData();
        else
            QTimer::singleShot(1, &takesLater, [&] { received += socket->getData(); });
    }});
    socket->connect("127.0.0.1", server.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, Wait));
    QTcpSocket* peer = server.nextPendingConnection();
    // Reaches the QTcpSocket that the QtSocket holds as a Qt child, to read its buffered byte
    // count.
    inner = static_cast<parlox::platform::QtSocket&>(*socket).findChild<QTcpSocket*>();
    ASSERT_NE(inner, nullptr);

    std::string flood(4 * 1024 * 1024, '\0');
    // Each byte depends on its position, and the i / 4093 term shifts the repeating pattern, so a
    // lost, repeated or swapped stretch shows as a mismatch.
    for (std::size_t i = 0; i < flood.size(); ++i)
        flood[i] = static_cast<char>(i * 31 + i / 4093);
    peer->write(flood.data(), static_cast<qint64>(flood.size()));

    // Four times the usual wait, as 4 MB must pass through the limit in many slices.
    ASSERT_TRUE(parlox::test::runUntil([&] { return received.size() >= flood.size(); }, 4 * Wait))
        << received.size() << " of " << flood.size() << " bytes came";
    EXPECT_TRUE(received == flood);
    EXPECT_LE(mostWaiting, static_cast<qint64>(Limit));
    // More than two arrivals shows that the data came in several slices and that both kinds of
    // take were used.
    EXPECT_GT(arrivals, 2);
}

} // namespace
