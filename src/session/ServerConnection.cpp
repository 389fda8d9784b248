/*
 * Runs one IRC server link over a platform socket. connectAs checks the nick and builds the USER
 * text, then connectTo opens the socket. On connect, onConnect starts the link check and
 * registration timer and sends the registration lines. Received bytes go through the framer into
 * m_lines. For each line, handleLine parses it, lets capability negotiation and our own PONG
 * consume theirs, and tells listeners the rest. A close is reported only after queued lines drain.
 * m_attempt is set only while a connect is pending, so failures during it are reported as attempt
 * failures, not closed connections.
 */
#include "session/ServerConnection.h"

#include "irc/LineSafety.h"
#include "irc/NickRules.h"
#include "platform/AsciiCase.h"
#include "session/SessionTexts.h"
#include "settings/ConnectTexts.h"

#include <algorithm>
#include <exception>

namespace parlox::session {

ServerConnection::ServerConnection(std::unique_ptr<platform::Socket> socket,
                                   platform::TimerFactory& timers,
                                   const state::ConnectionInfo& info)
    : m_socket(std::move(socket)), m_registrationTimer(timers.create()),
      m_linkCheck(
          timers, [this] { sendLine(texts::LinkCheckPing); }, [this] { linkTimedOut(); }),
      m_lines(
          timers, [this](const std::string& line) { handleLine(line); },
          [this] { linesDrained(); }),
      m_info(info), m_framer([this](std::string line) { m_lines.push(std::move(line)); }),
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
    // Every occurrence of the listener pointer is removed.
    std::erase(m_listeners, &listener);
}

bool ServerConnection::connected() const {
    return m_socket->state() == platform::Socket::Connected;
}

bool ServerConnection::connectAs(const irc::ConnectRequest& request) {
    // A refused nick never touches the socket: listeners hear nickRefused and the call returns
    // false.
    if (std::string problem = irc::nickProblem(request.nick); !problem.empty()) {
        tell([&](ConnectionListener& l) { l.nickRefused(request.nick, problem); });
        return false;
    }
    // An empty real name falls back to the nick.
    const std::string& realName = request.realName.empty() ? request.nick : request.realName;
    // The server name is one parameter of the USER line: a blank inside it would split it, and
    // a leading ":" would make the rest the real name.
    std::string serverName = request.serverName.empty() ? request.host : request.serverName;
    std::replace(serverName.begin(), serverName.end(), ' ', '_');
    if (serverName.starts_with(':'))
        serverName[0] = '_';
    // Register sends m_nicko, and reconnect repeats m_lastRequest unchanged.
    m_nicko = request.nick;
    m_lastRequest = request;
    // The USER parameters: the user name, the local host name, the cleaned server name and the
    // real name as the trailing parameter.
    m_user = irc::registrationUserName(request.nick, request.loginName) + " " +
             m_socket->localHostName() + " " + serverName + " :" + realName;
    connectTo(request.host, request.port, request.encrypted);
    return true;
}

bool ServerConnection::reconnect() {
    // With no earlier connectAs, there is nothing to repeat.
    if (!m_lastRequest)
        return false;
    return connectAs(*m_lastRequest);
}

void ServerConnection::connectTo(const std::string& host, int port, bool encrypted) {
    // A pending attempt is reported failed with NoAnswer first. The old socket is then closed and
    // its buffered lines and waiting close are dropped, so nothing from the old link is handled
    // after the new one starts.
    abandonAttempt();
    m_registrationTimer->setEnabled(false);
    m_linkCheck.stop();
    m_socket->close();
    dropReceived();
    m_registered = false;
    m_quitSent = false;
    m_closeReason.clear();
    // Set before connecting, so an error raised during the connect reports as this attempt's
    // failure.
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
    // The attempt is cleared before listeners hear of it, so a listener that starts a new attempt
    // from here does not get this one reported again as abandoned.
    const Attempt attempt = *m_attempt;
    m_attempt.reset();
    tell([&](ConnectionListener& l) { l.attemptFailed(attempt.host, attempt.port, reason); });
}

void ServerConnection::onError(const std::string& description) {
    // Only an attempt's failure is told here; a connection that breaks is told by its Close
    // event, with the socket's description as the reason unless the server gave one.
    if (m_attempt)
        attemptFailed(description.empty() ? std::string("failed") : description);
    else if (m_closeReason.empty())
        m_closeReason = description;
}

// A certificate that did not verify will not verify on the next attempt either: the attempt
// ends and the listeners hear why.
void ServerConnection::onCertificateRefused(const platform::CertificateRefusal& refusal) {
    // A refusal with no pending attempt is ignored.
    if (!m_attempt)
        return;
    const Attempt attempt = *m_attempt;
    m_attempt.reset();
    tell([&](ConnectionListener& l) { l.certificateRefused(attempt.host, attempt.port, refusal); });
}

void ServerConnection::disconnect(const std::string& quitMessage) {
    m_attempt.reset();
    m_registrationTimer->setEnabled(false);
    m_linkCheck.stop();
    // With no quit message, only the first four characters of QuitCommand are sent.
    if (sendLine(quitMessage.empty() ? std::string(texts::QuitCommand, 4)
                                     : texts::QuitCommand + quitMessage))
        m_socket->closeAfterSending();
    m_socket->close();
    dropReceived();
    // Listeners hear connectionEnded here, not connectionClosed, and the dropped lines leave no
    // close waiting to be reported.
    tell([](ConnectionListener& l) { l.connectionEnded(); });
}

bool ServerConnection::sendRaw(std::string_view bytes) {
    // Nothing is sent while unconnected, and false tells the caller so.
    if (!connected())
        return false;
    m_socket->sendData(bytes);
    return true;
}

bool ServerConnection::sendLine(std::string_view text) {
    // Line breaks are taken out of the text before the CRLF end is added.
    const std::string line = irc::withoutLineBreaks(text);
    if (!sendRaw(line + "\r\n"))
        return false;
    // The command is the text up to the first blank, matched ignoring case, so "quit :bye" sets
    // m_quitSent; with no blank, the whole line is taken.
    const std::string_view command = std::string_view(line).substr(0, line.find(' '));
    if (platform::equalsIgnoringAsciiCase(command, "QUIT"))
        m_quitSent = true;
    m_channelKeys.lineSent(line);
    return true;
}

void ServerConnection::Register() {
    // Each registration starts from the current nick, unregistered, with m_nickLimit at zero.
    m_registrationNick = m_nicko;
    m_registered = false;
    m_nickLimit = 0;
    // Capability negotiation starts before PASS, NICK and USER go out.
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
    // m_encrypted and m_host come from the attempt before it is cleared; a connect with no attempt
    // leaves m_encrypted false and m_host unchanged.
    m_encrypted = m_attempt && m_attempt->encrypted;
    if (m_attempt)
        m_host = m_attempt->host;
    m_attempt.reset();
    m_linkCheck.start();
    tell([](ConnectionListener& l) { l.connectionOpened(); });
    // Armed before the registration lines go out. registrationComplete stops it; otherwise
    // registrationTimedOut ends the link.
    m_registrationTimer->setEnabled(true);
    Register();
}

void ServerConnection::onDataArrival() {
    // Data on a socket that is no longer connected is not read; the socket is closed instead.
    if (!connected()) {
        m_socket->close();
        return;
    }
    // Any arrival counts as traffic for the link check, even part of a line.
    m_linkCheck.heard();
    m_framer.feed(m_socket->getData());
    m_lines.arrived();
}

void ServerConnection::onClose() {
    m_attempt.reset();
    // A last line the server cut off is still reported.
    m_framer.finish();
    // Lines already received are handled before listeners hear connectionClosed; linesDrained
    // reports it once m_lines is empty.
    m_closeWaiting = true;
    m_lines.arrived();
}

void ServerConnection::linesDrained() {
    if (!m_closeWaiting)
        return;
    m_closeWaiting = false;
    // The reason is the server's ERROR text, or a socket error description, or ClosedByServer when
    // there is neither.
    closed(m_closeReason.empty() ? texts::ClosedByServer : m_closeReason);
}

void ServerConnection::dropReceived() {
    m_framer.reset();
    m_lines.clear();
    // A close that was waiting for the queue to drain is forgotten too, so it is never reported
    // after a reset.
    m_closeWaiting = false;
}

void ServerConnection::linkTimedOut() {
    // Here the close is reported at once, with PingTimeout as the reason, and lines still queued
    // are dropped instead of drained.
    m_socket->close();
    dropReceived();
    closed(texts::PingTimeout);
}

void ServerConnection::closed(const std::string& reason) {
    m_registrationTimer->setEnabled(false);
    m_linkCheck.stop();
    tell([&](ConnectionListener& l) { l.connectionClosed(reason); });
}

void ServerConnection::registrationTimedOut() {
    m_attempt.reset();
    m_registrationTimer->setEnabled(false);
    m_linkCheck.stop();
    m_socket->close();
    dropReceived();
    // Listeners hear registrationTimedOut, not connectionClosed.
    tell([](ConnectionListener& l) { l.registrationTimedOut(); });
}

void ServerConnection::handleLine(const std::string& received) {
    // m_lineDepth counts nested handleLine calls; the destructor lowers it on every exit,
    // including early returns and caught exceptions.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(++d) {}
        ~Depth() { --depth; }
    } handling(m_lineDepth);
    // A failure while one line is handled ends that line only; the next is handled as usual.
    try {
        const irc::Message line(received);
        // Lines that capability negotiation takes go no further.
        if (m_capabilities.handle(line))
            return;
        // The answer to our own PING is ours alone.
        if (line.command == "PONG" && !line.params.empty() &&
            line.params.back() == texts::LinkCheckToken)
            return;
        if (line.command == "ERROR" && !line.params.empty())
            m_closeReason = line.params.back();
        tell([&](ConnectionListener& l) { l.lineReceived(line); });
    } catch (const std::exception&) {
    }
}

} // namespace parlox::session
