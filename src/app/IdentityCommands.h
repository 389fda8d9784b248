#pragma once

#include "irc/ServerLink.h"

#include <functional>
#include <optional>
#include <string>

namespace parlox::app {

// "Nick identify" and "Operator": each asks for a password and proves who the user is, to the
// network's nick service or to the server.
class IdentityCommands {
public:
    static constexpr const char* IdentifyQuestionStart = "Your current nick is ";
    static constexpr const char* IdentifyQuestionEnd =
        " Please enter your password to identify your nick";
    static constexpr const char* OperatorQuestion =
        "Please input both your user name and password to gain operator privileges\n"
        "e.g hero tulip\n";
    static constexpr const char* OperatorTitle = "Become Operator";
    static constexpr const char* OperatorPreset = "Username Password";

    // Asks for a secret in a box that hides what is typed: the answer, nothing when cancelled.
    using AskSecret = std::function<std::optional<std::string>(
        const std::string& text, const std::string& title, const std::string& preset)>;

    IdentityCommands(irc::ServerLink& server, AskSecret ask)
        : m_server(server), m_ask(std::move(ask)) {}

    // Asks for the current nick's password and identifies it through the command interpreter.
    void identifyNick();
    // Asks for the operator's name and password and sends "Oper" with them when connected.
    void becomeOperator();

private:
    irc::ServerLink& m_server;
    AskSecret m_ask;
};

} // namespace parlox::app
