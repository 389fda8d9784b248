#pragma once

#include "irc/ConnectRequest.h"

#include <string>

namespace parlox::settings {

// The server connection as the connect dialog drives it.
class ConnectionControl {
public:
    virtual ~ConnectionControl() = default;
    virtual bool connected() const = 0;
    // Opens the connection for the request. A nick IRC cannot carry is refused with a message in
    // the status window, and nothing is opened; returns whether the connection is being opened.
    virtual bool connectAs(const irc::ConnectRequest& request) = 0;
    // Gives up the attempt in progress, if any, saying so in the status window.
    virtual void abandonAttempt() = 0;
    // The user ends the connection.
    virtual void disconnect() = 0;
    // This machine's host name, as the connection's socket gives it.
    virtual std::string localHostName() const = 0;
};

} // namespace parlox::settings
