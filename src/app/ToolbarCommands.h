#pragma once

#include "irc/ServerLink.h"
#include "platform/MessageBoxes.h"

#include <functional>
#include <optional>
#include <string>

namespace parlox::app {

// The toolbar's "join" and "chat" buttons: each asks for a name, then joins the channel or
// opens a private window.
class ToolbarCommands {
public:
    static constexpr const char* JoinQuestion = "Enter name of the channel to join";
    static constexpr const char* JoinTitle = "Join a room!";
    static constexpr const char* ChatQuestion = "Enter the nickname to chat with";
    static constexpr const char* ConnectFirst = "Connect first";

    // Asks a question with a text answer; nothing when cancelled.
    using AskText = std::function<std::optional<std::string>(const std::string& text,
                                                             const std::string& title)>;

    ToolbarCommands(irc::ServerLink& server, platform::MessageBoxes& boxes, AskText ask,
                    std::function<void(const std::string& nick)> chatwith)
        : m_server(server), m_boxes(boxes), m_ask(std::move(ask)), m_chatwith(std::move(chatwith)) {
    }

    // "join": the answer with "#" put in front when it lacks one, joined when connected.
    void join();
    // "chat": when connected, a private window for the nick given.
    void chat();

private:
    irc::ServerLink& m_server;
    platform::MessageBoxes& m_boxes;
    AskText m_ask;
    std::function<void(const std::string&)> m_chatwith;
};

} // namespace parlox::app
