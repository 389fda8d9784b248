#pragma once

#include "irc/ServerLink.h"

#include <string>

namespace parlox::conversation {

// What a channel window asks of the rest of the program: the server connection (to send what
// the user types), the main window's arrangement and pop-up menus, and private chats.
class ChannelWindowHost : public irc::ServerLink {
public:
    // The main window's height allowance, added in the layout (100 or 0 twips).
    virtual int ntsize() const = 0;
    // The main window's restoreAll: every status and channel window back to the normal size.
    virtual void restoreAll(const std::string& caption) = 0;
    // Brings forward the private chat window for the nick, opening one if there is none.
    virtual void chatwith(const std::string& nick) = 0;
    // Pops up the main window's channel-window menu at the pointer; returns once it closed.
    virtual void popupChannelMenu() = 0;
    // Opens the emoticon picker for the window with this caption, next to its emoticon button.
    virtual void openEmoticonPicker(const std::string& caption) = 0;
    // Pops up the main window's nick menu at the pointer; returns once it closed and the chosen
    // command has run.
    virtual void popupNickMenu() = 0;
};

} // namespace parlox::conversation
