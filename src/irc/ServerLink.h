#pragma once

#include <string>

namespace parlox::irc {

// The server connection as the conversation windows use it to send what the user types.
class ServerLink {
public:
    virtual ~ServerLink() = default;
    // Whether the server connection is open.
    virtual bool connected() const = 0;
    // Sends text followed by CR LF to the server.
    virtual void sendLine(const std::string& text) = 0;
    // Hands a command the user typed, still beginning with its slash, to the command
    // interpreter; `where` is the channel or nick of the window it was typed in.
    virtual void special(const std::string& command, const std::string& where) = 0;
    // The user's current nick.
    virtual std::string nicko() const = 0;
};

} // namespace parlox::irc
