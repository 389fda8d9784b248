/*
 * Drives a plain IRC connection for tests. The constructor ties a ReceivedLines reader in LF mode
 * to the socket and answers PING on its own. connectTo must come before registerUser, and
 * connectAndRegister chains the two. Every wait goes through that one reader, so lines are taken
 * in the order they arrived. send encodes to UTF-8 and adds CR LF, and failures come back as
 * AssertionResults that carry the nick and, where useful, the transcript.
 */
#include "support/RawIrcClient.h"

#include <QTest>

namespace parlox::test {

RawIrcClient::RawIrcClient(QString nick)
    : m_nick(std::move(nick)), m_received(m_socket, ReceivedLines::Ending::Lf) {
    // Answer the server's keep-alive so long tests are not disconnected.
    m_received.setOnLine([this](const QByteArray& line) {
        // The handler runs inside the reader's read(), before the line is stored, so PINGs are
        // answered even while no test waits. "PING " is five bytes, so ":irc" in "PING :irc" is
        // sent back as "PONG :irc".
        if (line.startsWith("PING "))
            sendRaw("PONG " + line.mid(5));
    });
}

testing::AssertionResult RawIrcClient::connectTo(quint16 port, const QString& host, int timeoutMs) {
    m_socket.connectToHost(host, port);
    if (!m_socket.waitForConnected(timeoutMs))
        return testing::AssertionFailure()
               << m_nick.toStdString() << " cannot connect to " << host.toStdString() << ":" << port
               << ": " << m_socket.errorString().toStdString();
    return testing::AssertionSuccess();
}

testing::AssertionResult RawIrcClient::registerUser(int timeoutMs) {
    // PASS only for a server that asks for one: ngircd refuses one it does not expect.
    if (!m_serverPassword.isEmpty())
        send(QStringLiteral("PASS ") + m_serverPassword);
    send(QStringLiteral("NICK ") + m_nick);
    send(QStringLiteral("USER ") + m_nick + QStringLiteral(" 0 * :Parlox test user"));
    // The reply is the first line whose second space-separated field is 001, 432 or 433, or that
    // starts with ERROR. For ":irc 433 kim ..." section(' ', 1, 1) gives "433". Lines before it
    // are taken and passed over.
    const auto reply = waitForLine(
        [](const QString& line) {
            const QString command = line.section(QLatin1Char(' '), 1, 1);
            return command == QLatin1String("001") || command == QLatin1String("432") ||
                   command == QLatin1String("433") || line.startsWith(QLatin1String("ERROR"));
        },
        timeoutMs);
    // Empty when the time ran out or the connection closed first; the transcript shows what did
    // arrive.
    if (!reply)
        return testing::AssertionFailure()
               << m_nick.toStdString() << " got no 001 within " << timeoutMs << " ms; received:\n"
               << transcript();
    // Any matched line other than 001 counts as a refusal and is shown as it came.
    if (reply->section(QLatin1Char(' '), 1, 1) != QLatin1String("001"))
        return testing::AssertionFailure()
               << m_nick.toStdString() << " was refused: " << reply->toStdString();
    return testing::AssertionSuccess();
}

testing::AssertionResult RawIrcClient::connectAndRegister(quint16 port, const QString& host) {
    if (auto connected = connectTo(port, host); !connected)
        return connected;
    return registerUser();
}

void RawIrcClient::send(const QString& line) {
    sendRaw(line.toUtf8());
}

void RawIrcClient::sendRaw(const QByteArray& line) {
    // flush writes the bytes now instead of leaving them for the event loop.
    m_socket.write(line + "\r\n");
    m_socket.flush();
}

void RawIrcClient::quit(const QString& message, int timeoutMs) {
    // Calling quit on a connection that is already gone does nothing.
    if (!isConnected())
        return;
    send(message.isEmpty() ? QStringLiteral("QUIT") : QStringLiteral("QUIT :") + message);
    waitForDisconnected(timeoutMs);
}

bool RawIrcClient::isConnected() const {
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

bool RawIrcClient::waitForDisconnected(int timeoutMs) {
    return QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::UnconnectedState; },
                           timeoutMs);
}

std::optional<QByteArray>
RawIrcClient::waitForRawLine(const std::function<bool(const QByteArray&)>& matches, int timeoutMs) {
    return m_received.waitFor(matches, timeoutMs);
}

std::optional<QString> RawIrcClient::waitForLine(const std::function<bool(const QString&)>& matches,
                                                 int timeoutMs) {
    // The predicate decodes each candidate line, and the matched line is decoded once more for the
    // result.
    const auto raw = waitForRawLine(
        [&](const QByteArray& line) { return matches(QString::fromUtf8(line)); }, timeoutMs);
    if (!raw)
        return std::nullopt;
    return QString::fromUtf8(*raw);
}

std::optional<QString> RawIrcClient::waitForLine(const QString& substring, int timeoutMs) {
    // A case-sensitive substring match anywhere in the line.
    return waitForLine([&](const QString& line) { return line.contains(substring); }, timeoutMs);
}

QStringList RawIrcClient::lines() const {
    QStringList decoded;
    // Lists every received line, including those already taken by waits.
    decoded.reserve(m_received.all().size());
    for (const QByteArray& line : m_received.all())
        decoded.append(QString::fromUtf8(line));
    return decoded;
}

} // namespace parlox::test
