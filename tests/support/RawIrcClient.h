#pragma once

// A bare IRC client on a QTcpSocket: the "other user" of end-to-end tests. It sends lines as
// given and keeps every line it receives, so a test can wait for the one it expects.

#include "support/ReceivedLines.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace parlox::test {

class RawIrcClient {
public:
    static constexpr int defaultTimeoutMs = 10000;

    explicit RawIrcClient(QString nick);
    RawIrcClient(const RawIrcClient&) = delete;
    RawIrcClient& operator=(const RawIrcClient&) = delete;

    const QString& nick() const { return m_nick; }
    // The PASS line registerUser sends first; none while empty (the default).
    void setServerPassword(QString password) { m_serverPassword = std::move(password); }

    testing::AssertionResult connectTo(quint16 port,
                                       const QString& host = QStringLiteral("127.0.0.1"),
                                       int timeoutMs = defaultTimeoutMs);
    // PASS (when set), NICK and USER, then waits for 001 (fails early on a nick error or ERROR from
    // the server).
    testing::AssertionResult registerUser(int timeoutMs = defaultTimeoutMs);
    // connectTo() then registerUser().
    testing::AssertionResult connectAndRegister(quint16 port,
                                                const QString& host = QStringLiteral("127.0.0.1"));

    // One IRC line, without its CR LF; the line is sent UTF-8 encoded.
    void send(const QString& line);
    void sendRaw(const QByteArray& line);
    // Sends QUIT and waits until the server closes the connection.
    void quit(const QString& message = {}, int timeoutMs = defaultTimeoutMs);
    bool isConnected() const;
    bool waitForDisconnected(int timeoutMs = defaultTimeoutMs);

    // Waits for the first received line, after those taken by earlier waits, that matches.
    // Lines skipped on the way stay taken, so successive waits follow the order of arrival.
    // Empty when none came within the time; the lines received so far are then in lines().
    std::optional<QString> waitForLine(const std::function<bool(const QString&)>& matches,
                                       int timeoutMs = defaultTimeoutMs);
    std::optional<QString> waitForLine(const QString& substring, int timeoutMs = defaultTimeoutMs);
    std::optional<QByteArray> waitForRawLine(const std::function<bool(const QByteArray&)>& matches,
                                             int timeoutMs = defaultTimeoutMs);

    // Every line received since connecting (UTF-8 decoded), and the same as bytes.
    QStringList lines() const;
    const QList<QByteArray>& rawLines() const { return m_received.all(); }
    // The received lines, one per row, for failure messages.
    std::string transcript() const { return m_received.transcript(); }

private:
    QString m_nick;
    QString m_serverPassword;
    QTcpSocket m_socket;
    ReceivedLines m_received;
};

} // namespace parlox::test
