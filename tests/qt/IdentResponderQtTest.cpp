#include "irc/IdentResponder.h"

#include "platform/qt/QtSocket.h"
#include "platform/qt/QtTimer.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

using namespace parlox;

namespace {

constexpr int Wait = 5000;

// A port nobody listens on: the system picks one, and it is given back at once.
quint16 freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Connects to the responder, trying again while it is not yet listening (its timer listens).
bool connectWhenListening(QTcpSocket& peer, quint16 port) {
    return QTest::qWaitFor(
        [&] {
            if (peer.state() == QAbstractSocket::ConnectedState)
                return true;
            if (peer.state() == QAbstractSocket::UnconnectedState)
                peer.connectToHost(QHostAddress::LocalHost, port);
            return false;
        },
        Wait);
}

// Sends a query as a server would and collects the answer until it ends with the nick.
QByteArray query(QTcpSocket& peer, const QByteArray& nick) {
    peer.write("6667, 51234\r\n");
    QByteArray answer;
    QTest::qWaitFor(
        [&] {
            answer += peer.readAll();
            return answer.endsWith(":" + nick);
        },
        Wait);
    // Anything sent after the nick arrives with it; give it one more turn to be safe.
    QTest::qWait(50);
    answer += peer.readAll();
    return answer;
}

TEST(IdentResponderQt, AnswersAQueryOnTheConfiguredPortAndAgainAfterThePeerClosed) {
    const quint16 port = freePort();
    ASSERT_NE(port, 0);
    platform::QtSocketFactory sockets;
    platform::QtTimerFactory timers;
    std::string nick = "kim";
    irc::IdentResponder responder(sockets, timers, port, [&] { return nick; });
    responder.start();
    const QRegularExpression reply(
        QRegularExpression::anchoredPattern(QString::number(port) + ", \\d+:USERID:WIN32:(.*)"));

    QTcpSocket first;
    ASSERT_TRUE(connectWhenListening(first, port));
    const QByteArray firstAnswer = query(first, "kim");
    QRegularExpressionMatch match = reply.match(QString::fromLatin1(firstAnswer));
    ASSERT_TRUE(match.hasMatch()) << firstAnswer.toStdString();
    EXPECT_EQ(match.captured(1), "kim");

    // While the first peer is connected nobody else is served.
    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return refused.state() == QAbstractSocket::UnconnectedState; }, Wait));
    EXPECT_EQ(refused.error(), QAbstractSocket::ConnectionRefusedError);

    first.disconnectFromHost();
    nick = "lee";
    QTcpSocket second;
    ASSERT_TRUE(connectWhenListening(second, port));
    const QByteArray secondAnswer = query(second, "lee");
    match = reply.match(QString::fromLatin1(secondAnswer));
    ASSERT_TRUE(match.hasMatch()) << secondAnswer.toStdString();
    EXPECT_EQ(match.captured(1), "lee");
}

} // namespace
