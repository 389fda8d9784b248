#include "support/RawIrcClient.h"

#include <QTest>

namespace parlox::test {

RawIrcClient::RawIrcClient(QString nick) : nick_(std::move(nick)) {
    QObject::connect(&socket_, &QTcpSocket::readyRead, &socket_, [this] { readLines(); });
}

testing::AssertionResult RawIrcClient::connectTo(quint16 port, const QString& host, int timeoutMs) {
    socket_.connectToHost(host, port);
    if (!socket_.waitForConnected(timeoutMs))
        return testing::AssertionFailure()
               << nick_.toStdString() << " cannot connect to " << host.toStdString() << ":" << port
               << ": " << socket_.errorString().toStdString();
    return testing::AssertionSuccess();
}

testing::AssertionResult RawIrcClient::registerUser(int timeoutMs) {
    // The local server asks every client for the password Parlox sends by default.
    send(QStringLiteral("PASS lantern"));
    send(QStringLiteral("NICK ") + nick_);
    send(QStringLiteral("USER ") + nick_ + QStringLiteral(" 0 * :Parlox test user"));
    const auto reply = waitForLine(
        [](const QString& line) {
            const QString command = line.section(QLatin1Char(' '), 1, 1);
            return command == QLatin1String("001") || command == QLatin1String("432") ||
                   command == QLatin1String("433") || line.startsWith(QLatin1String("ERROR"));
        },
        timeoutMs);
    if (!reply)
        return testing::AssertionFailure()
               << nick_.toStdString() << " got no 001 within " << timeoutMs << " ms; received:\n"
               << transcript();
    if (reply->section(QLatin1Char(' '), 1, 1) != QLatin1String("001"))
        return testing::AssertionFailure()
               << nick_.toStdString() << " was refused: " << reply->toStdString();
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
    socket_.write(line + "\r\n");
    socket_.flush();
}

void RawIrcClient::quit(const QString& message, int timeoutMs) {
    if (!isConnected())
        return;
    send(message.isEmpty() ? QStringLiteral("QUIT") : QStringLiteral("QUIT :") + message);
    waitForDisconnected(timeoutMs);
}

bool RawIrcClient::isConnected() const {
    return socket_.state() == QAbstractSocket::ConnectedState;
}

bool RawIrcClient::waitForDisconnected(int timeoutMs) {
    return QTest::qWaitFor([this] { return socket_.state() == QAbstractSocket::UnconnectedState; },
                           timeoutMs);
}

std::optional<QByteArray>
RawIrcClient::waitForRawLine(const std::function<bool(const QByteArray&)>& matches, int timeoutMs) {
    std::optional<QByteArray> found;
    (void)QTest::qWaitFor(
        [&] {
            readLines(); // also picks up data that arrived while no event loop ran
            while (next_ < received_.size()) {
                const QByteArray& line = received_[next_++];
                if (matches(line)) {
                    found = line;
                    return true;
                }
            }
            // Nothing more can come once the server has closed the connection.
            return socket_.state() == QAbstractSocket::UnconnectedState;
        },
        timeoutMs);
    return found;
}

std::optional<QString> RawIrcClient::waitForLine(const std::function<bool(const QString&)>& matches,
                                                 int timeoutMs) {
    const auto raw = waitForRawLine(
        [&](const QByteArray& line) { return matches(QString::fromUtf8(line)); }, timeoutMs);
    if (!raw)
        return std::nullopt;
    return QString::fromUtf8(*raw);
}

std::optional<QString> RawIrcClient::waitForLine(const QString& substring, int timeoutMs) {
    return waitForLine([&](const QString& line) { return line.contains(substring); }, timeoutMs);
}

QStringList RawIrcClient::lines() const {
    QStringList decoded;
    decoded.reserve(received_.size());
    for (const QByteArray& line : received_)
        decoded.append(QString::fromUtf8(line));
    return decoded;
}

std::string RawIrcClient::transcript() const {
    std::string text;
    for (const QByteArray& line : received_)
        text += "  " + line.toStdString() + "\n";
    return text;
}

void RawIrcClient::readLines() {
    while (socket_.canReadLine()) {
        QByteArray line = socket_.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        // Answer the server's keep-alive so long tests are not disconnected.
        if (line.startsWith("PING "))
            sendRaw("PONG " + line.mid(5));
        received_.append(line);
    }
}

} // namespace parlox::test
