#pragma once

#include "platform/TextStyle.h"

#include <string>

namespace parlox::irc {

// What the CTCP replies need of the program: the user's own names, the clock, the server
// connection and the status window.
class CtcpHost {
public:
    virtual ~CtcpHost() = default;
    // The connect dialog's nick and real name, as given at the last Connect.
    virtual std::string userNick() const = 0;
    virtual std::string realName() const = 0;
    // The current local date and time, as clients give it ("Mon Dec 14 21:07:03 2026").
    virtual std::string localTime() const = 0;
    // Sends text followed by CR LF on the server connection.
    virtual void sendLine(const std::string& text) = 0;
    // Appends text to the status window.
    virtual void showInStatus(const std::string& text, const platform::TextStyle& style) = 0;
};

} // namespace parlox::irc
