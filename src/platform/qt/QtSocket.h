#pragma once

#include "platform/Socket.h"

#include <map>

#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QTcpServer>
#include <QTcpSocket>

namespace parlox::platform {

class QtSocketFactory;

// The socket object over QTcpSocket (connections), QSslSocket (encrypted connections) and
// QTcpServer (listening).
// A DataArrival event hands on at most MaxSliceBytes; more waiting raises another event on the
// next turn of the event loop, so a flood of lines never holds the interface for long.
class QtSocket : public QObject, public Socket {
    Q_OBJECT
public:
    static constexpr qint64 MaxSliceBytes = 32 * 1024;
    // How long a goodbye line may take to leave before the socket closes anyway, in ms.
    static constexpr int GoodbyeWait = 1000;

    explicit QtSocket(QtSocketFactory& factory);
    ~QtSocket() override;

    int state() const override;
    void connect(const std::string& host, int port) override;
    void connectEncrypted(const std::string& host, int port,
                          const std::vector<std::string>& trustedFingerprints) override;
    void listen() override;
    void accept(int requestId) override;
    void sendData(std::string_view bytes) override;
    std::string getData() override;
    void setReadLimit(std::size_t bytes) override;
    void close() override;
    void closeAfterSending() override;
    int localPort() const override;
    void setLocalPort(int port) override { m_localPort = port; }
    std::string localHostName() const override;
    std::string localIP() const override;

private:
    // Takes the socket's events; `encrypted`: Connect once the TLS handshake is done.
    void adopt(QTcpSocket* socket, bool encrypted = false);
    void onSslErrors(const QList<QSslError>& errors, const std::vector<std::string>& trusted);
    void releaseConnection();
    void onNewConnection();
    void onError(QAbstractSocket::SocketError error);
    void onReadyRead();
    // Raises DataArrival again on a later turn of the event loop (once, however often asked):
    // Qt signals readyRead only for newly read data, not for what still waits in its buffer.
    void raiseAgainLater();
    void onDisconnected();

    QtSocketFactory& m_factory;
    QTcpSocket* m_socket = nullptr;
    QTcpServer* m_server = nullptr;
    int m_localPort = 0;
    qint64 m_readLimit = 0;
    bool m_failed = false;
    bool m_raisingDataArrival = false;
    bool m_readDuringRaise = false;
    bool m_raiseAgainPending = false;
};

// Numbers the pending connections of every listening socket it made, and hands them over
// to whichever of its sockets accepts them.
class QtSocketFactory : public SocketFactory {
public:
    std::unique_ptr<Socket> create() override { return std::make_unique<QtSocket>(*this); }

    int addPending(QTcpSocket* socket);
    // The pending connection `id`, now the caller's; null if none.
    QTcpSocket* takePending(int id);

private:
    std::map<int, QPointer<QTcpSocket>> m_pending;
    int m_nextId = 1;
};

} // namespace parlox::platform
