#pragma once

#include "platform/Socket.h"
#include "platform/Timer.h"

#include <functional>
#include <memory>
#include <string>

namespace parlox::irc {

// Answers the identification queries that IRC servers make by connecting back to the client's
// ident port. The socket "ident" listens on the port for the life of the program; a repeating
// timer listens again whenever the socket is neither listening nor connected (at start, after
// a peer closed, after a failed listen), so a port that is taken or needs privileges is simply
// tried again on the next tick. A connecting peer is accepted on the socket itself, which ends
// the listening, so one query is served at a time. It is answered at once, without reading it,
// with "PORT, ID:USERID:WIN32:NICK": the socket's local port, the connection's request id and the
// nick currently typed in the connect dialog, with no line end. The peer closes when it is done.
class IdentResponder {
public:
    static constexpr int TickMilliseconds = 250;

    // currentNick returns the text of the connect dialog's nick field; it is asked at each query.
    IdentResponder(platform::SocketFactory& sockets, platform::TimerFactory& timers, int port,
                   std::function<std::string()> currentNick);
    ~IdentResponder();
    IdentResponder(const IdentResponder&) = delete;
    IdentResponder& operator=(const IdentResponder&) = delete;

    // Starts the timer; the first tick listens. It runs until the responder is destroyed.
    void start();

    int port() const { return m_port; }

private:
    void tick();
    void connectionRequested(int requestId);

    int m_port;
    std::function<std::string()> m_currentNick;
    std::unique_ptr<platform::Socket> m_ident;
    // Declared after the socket so that it goes first: its tick uses the socket.
    std::unique_ptr<platform::Timer> m_identTimer;
};

} // namespace parlox::irc
