#include "irc/IdentResponder.h"

namespace parlox::irc {

IdentResponder::IdentResponder(platform::SocketFactory& sockets, platform::TimerFactory& timers,
                               int port, std::function<std::string()> currentNick)
    : m_port(port), m_currentNick(std::move(currentNick)), m_ident(sockets.create()),
      m_identTimer(timers.create()) {
    // Errors (a taken port, no privilege for a low one, a peer gone wrong) are not reported:
    // the next tick finds the socket neither listening nor connected and listens again.
    // The peer's query is never read.
    m_ident->setHandlers({.onConnectionRequest = [this](int id) { connectionRequested(id); }});
    m_identTimer->setInterval(TickMilliseconds);
    m_identTimer->setOnTick([this] { tick(); });
}

IdentResponder::~IdentResponder() {
    m_identTimer->setEnabled(false);
    m_ident->close();
}

void IdentResponder::start() {
    m_identTimer->setEnabled(true);
}

void IdentResponder::tick() {
    const int state = m_ident->state();
    if (state == platform::Socket::Listening || state == platform::Socket::Connected)
        return;
    m_ident->close();
    m_ident->setLocalPort(m_port);
    m_ident->listen();
}

void IdentResponder::connectionRequested(int requestId) {
    const std::string nick = m_currentNick ? m_currentNick() : std::string();
    m_ident->close();
    m_ident->accept(requestId);
    m_ident->sendData(std::to_string(m_ident->localPort()) + ", " + std::to_string(requestId) +
                      ":USERID:WIN32:" + nick);
}

} // namespace parlox::irc
