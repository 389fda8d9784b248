#include "platform/qt/QtSocket.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <QPointer>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>

namespace parlox::platform {

QtSocket::QtSocket(QtSocketFactory& factory) : m_factory(factory) {}

QtSocket::~QtSocket() {
    close();
}

int QtSocket::state() const {
    if (m_failed)
        return Failed;
    if (m_server)
        return Listening;
    if (!m_socket)
        return Closed;
    switch (m_socket->state()) {
    case QAbstractSocket::HostLookupState:
        return Resolving;
    case QAbstractSocket::ConnectingState:
        return Connecting;
    case QAbstractSocket::ConnectedState:
        return Connected;
    case QAbstractSocket::UnconnectedState:
        return Closed;
    default:
        return Failed;
    }
}

void QtSocket::adopt(QTcpSocket* socket, bool encrypted) {
    m_socket = socket;
    m_socket->setParent(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->setReadBufferSize(m_readLimit);
    if (encrypted)
        QObject::connect(static_cast<QSslSocket*>(m_socket), &QSslSocket::encrypted, this,
                         [this] { raiseConnect(); });
    else
        QObject::connect(m_socket, &QTcpSocket::connected, this, [this] { raiseConnect(); });
    QObject::connect(m_socket, &QTcpSocket::readyRead, this, &QtSocket::onReadyRead);
    QObject::connect(m_socket, &QTcpSocket::disconnected, this, &QtSocket::onDisconnected);
    QObject::connect(m_socket, &QTcpSocket::bytesWritten, this, [this](qint64) {
        if (m_socket && m_socket->bytesToWrite() == 0)
            raiseSendComplete();
    });
    QObject::connect(m_socket, &QTcpSocket::errorOccurred, this, &QtSocket::onError);
}

void QtSocket::onError(QAbstractSocket::SocketError error) {
    // The peer closing is reported by the Close event, not as an error.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    m_failed = true;
    raiseError(static_cast<int>(error), m_socket ? m_socket->errorString().toStdString() : "");
}

void QtSocket::onReadyRead() {
    // Qt does not signal readyRead again while a handler of it runs; data that arrived meanwhile
    // (during a nested event loop) would wait for the peer's next byte. When the handler read
    // and more is waiting, it is raised again once this event is done.
    if (!m_socket || m_raisingDataArrival)
        return;
    m_raisingDataArrival = true;
    m_readDuringRaise = false;
    QPointer<QtSocket> alive(this); // the handler may end the socket's owner
    raiseDataArrival(static_cast<std::size_t>(std::min(m_socket->bytesAvailable(), MaxSliceBytes)));
    if (!alive)
        return;
    m_raisingDataArrival = false;
    if (m_readDuringRaise && m_socket && m_socket->bytesAvailable() > 0)
        raiseAgainLater();
}

void QtSocket::raiseAgainLater() {
    if (m_raiseAgainPending)
        return;
    m_raiseAgainPending = true;
    // A zero timer, not a posted event: Qt sends the events posted while it sends posted events
    // in the same round, so a chain of them would hold the event loop until the data ran out.
    QTimer::singleShot(0, this, [this] {
        m_raiseAgainPending = false;
        if (m_socket && m_socket->bytesAvailable() > 0)
            onReadyRead();
    });
}

void QtSocket::onDisconnected() {
    // The peer's last bytes are handed on before its close, however many slices they take.
    QPointer<QtSocket> alive(this);
    while (alive && m_socket && m_socket->bytesAvailable() > 0 && !m_raisingDataArrival) {
        const qint64 before = m_socket->bytesAvailable();
        onReadyRead();
        if (alive && m_socket && m_socket->bytesAvailable() >= before)
            break; // the handler took nothing
    }
    if (alive)
        raiseClose();
}

void QtSocket::connect(const std::string& host, int port) {
    close();
    adopt(new QTcpSocket(this));
    m_socket->connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
}

void QtSocket::connectEncrypted(const std::string& host, int port,
                                const std::vector<std::string>& trustedFingerprints) {
    close();
    auto* socket = new QSslSocket(this);
    adopt(socket, true);
    QObject::connect(socket, &QSslSocket::sslErrors, this,
                     [this, trustedFingerprints](const QList<QSslError>& errors) {
                         onSslErrors(errors, trustedFingerprints);
                     });
    socket->connectToHostEncrypted(QString::fromStdString(host), static_cast<quint16>(port));
}

// The certificate did not verify. One the user has trusted (by its fingerprint) is taken as it
// is; any other ends the connection before a byte of ours is sent.
void QtSocket::onSslErrors(const QList<QSslError>& errors,
                           const std::vector<std::string>& trusted) {
    auto* socket = qobject_cast<QSslSocket*>(m_socket);
    if (!socket)
        return;
    const QSslCertificate certificate = socket->peerCertificate();
    const std::string fingerprint =
        certificate.isNull()
            ? std::string()
            : certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper().toStdString();
    if (!fingerprint.empty() &&
        std::find(trusted.begin(), trusted.end(), fingerprint) != trusted.end()) {
        socket->ignoreSslErrors(errors);
        return;
    }
    QStringList reasons;
    for (const QSslError& error : errors)
        if (!reasons.contains(error.errorString()))
            reasons << error.errorString();
    releaseConnection();
    raiseCertificateRefused({reasons.join(QStringLiteral("; ")).toStdString(), fingerprint});
}

void QtSocket::listen() {
    close();
    m_server = new QTcpServer(this);
    QObject::connect(m_server, &QTcpServer::newConnection, this, &QtSocket::onNewConnection);
    if (!m_server->listen(QHostAddress::Any, static_cast<quint16>(m_localPort))) {
        QString reason = m_server->errorString();
        delete m_server;
        m_server = nullptr;
        m_failed = true;
        raiseError(static_cast<int>(QAbstractSocket::AddressInUseError), reason.toStdString());
    }
}

void QtSocket::onNewConnection() {
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* pending = m_server->nextPendingConnection();
        int id = m_factory.addPending(pending);
        raiseConnectionRequest(id);
        // A request the handler did not accept is refused.
        if (QTcpSocket* refused = m_factory.takePending(id)) {
            refused->abort();
            refused->deleteLater();
        }
    }
}

void QtSocket::accept(int requestId) {
    QTcpSocket* pending = m_factory.takePending(requestId);
    if (!pending)
        return;
    close();
    adopt(pending);
}

void QtSocket::sendData(std::string_view bytes) {
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string QtSocket::getData() {
    if (!m_socket)
        return {};
    m_readDuringRaise = true;
    QByteArray data = m_socket->read(MaxSliceBytes);
    // Bytes left behind by a take outside the event (after a question was answered, say) are
    // handed on by an event of their own: with a full read buffer Qt reads nothing new and so
    // signals nothing.
    if (!m_raisingDataArrival && m_socket->bytesAvailable() > 0)
        raiseAgainLater();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

void QtSocket::setReadLimit(std::size_t bytes) {
    m_readLimit = static_cast<qint64>(bytes);
    if (m_socket)
        m_socket->setReadBufferSize(m_readLimit);
}

void QtSocket::releaseConnection() {
    if (!m_socket)
        return;
    QTcpSocket* socket = m_socket;
    m_socket = nullptr;
    // Closing ourselves raises no events: only the peer's close is reported.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void QtSocket::closeAfterSending() {
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
        m_socket->flush();
        if (m_socket->bytesToWrite() > 0)
            m_socket->waitForBytesWritten(GoodbyeWait);
    }
    close();
}

void QtSocket::close() {
    m_failed = false;
    releaseConnection();
    if (m_server) {
        m_server->close();
        m_server->deleteLater();
        m_server = nullptr;
    }
}

int QtSocket::localPort() const {
    if (m_server)
        return m_server->serverPort();
    if (m_socket)
        return m_socket->localPort();
    return m_localPort;
}

std::string QtSocket::localHostName() const {
    return QHostInfo::localHostName().toStdString();
}

std::string QtSocket::localIP() const {
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        return m_socket->localAddress().toString().toStdString();
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString().toStdString();
    return "127.0.0.1";
}

int QtSocketFactory::addPending(QTcpSocket* socket) {
    int id = m_nextId++;
    m_pending[id] = socket;
    return id;
}

QTcpSocket* QtSocketFactory::takePending(int id) {
    auto found = m_pending.find(id);
    if (found == m_pending.end())
        return nullptr;
    QTcpSocket* socket = found->second;
    m_pending.erase(found);
    return socket;
}

} // namespace parlox::platform
