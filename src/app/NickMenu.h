#pragma once

#include "irc/ServerLink.h"
#include "session/CommandInterpreter.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace parlox::app {

// The nick menu's commands, opened over a channel window's nick list.
enum class NickCommand {
    Chat,
    Op,
    DeOp,
    Voice,
    Devoice,
    Kick,
    Ban,
    Who,
    Whois,
    WhoWas,
    IsOn,
    Info,
    Ping,
    Version,
    Time,
    Finger,
};

// What each entry of the nick menu does with the nick it was opened on (the target) and the
// channel of the window it was opened over: mode and kick lines through the command interpreter,
// queries, and CTCP queries sent straight to the server when connected.
class NickMenu {
public:
    struct Services {
        session::CommandInterpreter& commands;
        irc::ServerLink& server;
        std::function<void(const std::string& nick)> chatwith;
        // Asks for a nick; nothing when the question was cancelled.
        std::function<std::optional<std::string>()> askNick;
        // Whole seconds from 1 January 1970 to the local date and time now.
        std::function<std::int64_t()> localSeconds;
    };

    explicit NickMenu(Services services) : m_services(std::move(services)) {}

    void run(NickCommand command, const std::string& target, const std::string& channel);

    // The local date and time now as seconds from 1 January 1970, as if it were UTC.
    static std::int64_t localSecondsNow();

private:
    void ctcp(const std::string& target, const std::string& query);

    Services m_services;
};

} // namespace parlox::app
