#pragma once

#include "irc/Message.h"
#include "platform/Socket.h"

#include <string>

namespace parlox::session {

// What a server connection tells those who listen to it, in the order it happens. Every event
// has a default that does nothing, so a listener takes only what it needs.
class ConnectionListener {
public:
    virtual ~ConnectionListener() = default;
    // An attempt reached the server; the registration is sent right after the listeners heard
    // of it.
    virtual void connectionOpened() {}
    // One complete line from the server, taken apart (the capability negotiation's lines
    // excepted).
    virtual void lineReceived(const irc::Message& line) { (void)line; }
    // The server closed the connection, or it broke (`reason`: what the server or the socket
    // said, never empty). Lines the server sent before it closed have all been reported.
    virtual void connectionClosed(const std::string& reason) { (void)reason; }
    // The user ended the connection.
    virtual void connectionEnded() {}
    // The server accepted the connection but did not complete the registration in time; the
    // connection is closed.
    virtual void registrationTimedOut() {}
    // An attempt to connect failed or was given up.
    virtual void attemptFailed(const std::string& host, int port, const std::string& reason) {
        (void)host;
        (void)port;
        (void)reason;
    }
    // The nick cannot be carried by IRC: nothing was opened.
    virtual void nickRefused(const std::string& nick, const std::string& problem) {
        (void)nick;
        (void)problem;
    }
    // An encrypted connection's certificate did not verify and is not trusted: the attempt
    // ended.
    virtual void certificateRefused(const std::string& host, int port,
                                    const platform::CertificateRefusal& refusal) {
        (void)host;
        (void)port;
        (void)refusal;
    }
    // A line for the user about the login before joining (SASL), CR LF included.
    virtual void negotiationNote(const std::string& text) { (void)text; }
};

} // namespace parlox::session
