#include "session/ServerConnection.h"

#include "irc/LineSafety.h"
#include "irc/NickRules.h"
#include "session/SessionTexts.h"
#include "settings/ConnectTexts.h"

#include <algorithm>
#include <exception>

namespace parlox::session {

ServerConnection::ServerConnection(std::unique_ptr<platform::Socket> socket,
                                   platform::TimerFactory& timers,
                                   const state::ConnectionInfo& info)
    : m_socket(std::move(socket)), m_registrationTimer(timers.create()), m_info(info),
      m_framer([this](const std::string& line) { handleLine(line); }),
      m_capabilities([this](const std::string& line) { sendLine(line); },
                     [this](const std::string& text) {
                         tell([&](ConnectionListener& l) { l.negotiationNote(text); });
                     }) {
    m_socket->setHandlers({
        .onConnect = [this] { onConnect(); },
        .onDataArrival = [this](std::size_t) { onDataArrival(); },
        .onConnectionRequest = {}, // the server socket accepts nothing
        .onClose = [this] { onClose(); },
        .onSendComplete = {},
        .onError = [this](int, const std::string& description) { onError(description); },
        .onCertificateRefused =
            [this](const platform::CertificateRefusal& refusal) { onCertificateRefused(refusal); },
    });
    m_registrationTimer->setInterval(RegistrationTimeout);
    m_registrationTimer->setEnabled(false);
    m_registrationTimer->setOnTick([this] { registrationTimedOut(); });
}

ServerConnection::~ServerConnection() {
    // The socket may raise events while it closes; nobody is told any more.
    m_listeners.clear();
    m_socket->setHandlers({});
}

void ServerConnection::removeListener(ConnectionListener& listener) {
    std::erase(m_listeners, &listener);
}

bool ServerConnection::connected() const {
    return m_socket->state() == platform::Socket::Connected;
}

bool ServerConnection::connectAs(const irc::ConnectRequest& request) {
    if (std::string problem = irc::nickProblem(request.nick); !problem.empty()) {
        tell([&](ConnectionListener& l) { l.nickRefused(request.nick, problem); });
        return false;
    }
    const std::string& realName = request.realName.empty() ? request.nick : request.realName;
    // The server name is one parameter of the USER line: a blank inside it would split it, and
    // a leading ":" would make the rest the real name.
    std::string serverName = request.serverName.empty() ? request.host : request.serverName;
    std::replace(serverName.begin(), serverName.end(), ' ', '_');
    if (serverName.starts_with(':'))
        serverName[0] = '_';
    m_nicko = request.nick;
    m_user = irc::registrationUserName(request.nick, request.loginName) + " " +
             m_socket->localHostName() + " " + serverName + " :" + realName;
    connectTo(request.host, request.port, request.encrypted);
    return true;
}

void ServerConnection::connectTo(const std::string& host, int port, bool encrypted) {
    abandonAttempt();
    m_registrationTimer->setEnabled(false);
    m_socket->close();
    m_framer.reset();
    m_attempt = Attempt{host, port, encrypted};
    if (encrypted)
        m_socket->connectEncrypted(host, port,
                                   m_trustedCertificates ? m_trustedCertificates(host, port)
                                                         : std::vector<std::string>{});
    else
        m_socket->connect(host, port);
}

void ServerConnection::abandonAttempt() {
    if (m_attempt)
        attemptFailed(settings::texts::NoAnswer);
    if (!connected())
        m_socket->close();
}

void ServerConnection::attemptFailed(const std::string& reason) {
    const Attempt attempt = *m_attempt;
    m_attempt.reset();
    tell([&](ConnectionListener& l) { l.attemptFailed(attempt.host, attempt.port, reason); });
}

void ServerConnection::onError(const std::string& description) {
    // Only an attempt's failure is told here; a connection that breaks is told by its Close
    // event.
    if (m_attempt)
        attemptFailed(description.empty() ? std::string("failed") : description);
}

// A certificate that did not verify will not verify on the next attempt either: the attempt
// ends and the listeners hear why.
void ServerConnection::onCertificateRefused(const platform::CertificateRefusal& refusal) {
    if (!m_attempt)
        return;
    const Attempt attempt = *m_attempt;
    m_attempt.reset();
    tell([&](ConnectionListener& l) { l.certificateRefused(attempt.host, attempt.port, refusal); });
}

void ServerConnection::disconnect() {
    m_attempt.reset();
    m_registrationTimer->setEnabled(false);
    m_socket->close();
    m_framer.reset();
    tell([](ConnectionListener& l) { l.connectionEnded(); });
}

bool ServerConnection::sendRaw(std::string_view bytes) {
    if (!connected())
        return false;
    m_socket->sendData(bytes);
    return true;
}

bool ServerConnection::sendLine(std::string_view text) {
    return sendRaw(irc::withoutLineBreaks(text) + "\r\n");
}

void ServerConnection::Register() {
    m_registrationNick = m_nicko;
    m_registered = false;
    m_nickLimit = 0;
    m_capabilities.begin({m_info.sasl, m_encrypted, m_info.saslWithoutTls, m_nicko, m_info.pass});
    // A server without a password takes a PASS line for a wrong one (ngircd closes, a bouncer
    // answers 464): it goes out only when there is a password.
    if (!m_info.serverPass.empty())
        sendLine(texts::PassCommand + m_info.serverPass);
    sendLine(texts::NickCommand + m_nicko);
    sendLine(texts::UserCommand + m_user);
}

void ServerConnection::registrationComplete() {
    m_registered = true;
    m_registrationTimer->setEnabled(false);
}

void ServerConnection::onConnect() {
    m_encrypted = m_attempt && m_attempt->encrypted;
    m_attempt.reset();
    tell([](ConnectionListener& l) { l.connectionOpened(); });
    m_registrationTimer->setEnabled(true);
    Register();
}

void ServerConnection::onDataArrival() {
    if (!connected()) {
        m_socket->close();
        return;
    }
    m_framer.feed(m_socket->getData());
}

void ServerConnection::onClose() {
    m_attempt.reset();
    m_registrationTimer->setEnabled(false);
    // A last line the server cut off is still reported.
    m_framer.finish();
    tell([](ConnectionListener& l) { l.connectionClosed(); });
}

void ServerConnection::registrationTimedOut() {
    m_attempt.reset();
    m_registrationTimer->setEnabled(false);
    m_socket->close();
    m_framer.reset();
    tell([](ConnectionListener& l) { l.registrationTimedOut(); });
}

void ServerConnection::handleLine(const std::string& received) {
    // A failure while one line is handled ends that line only; the next is handled as usual.
    try {
        const irc::Message line(received);
        if (m_capabilities.handle(line))
            return;
        tell([&](ConnectionListener& l) { l.lineReceived(line); });
    } catch (const std::exception&) {
    }
}

} // namespace parlox::session
