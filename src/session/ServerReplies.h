#pragma once

#include "irc/ServerLine.h"
#include "platform/MessageBoxes.h"
#include "session/DispatcherHost.h"
#include "session/StatusWindow.h"
#include "state/ProgramState.h"

namespace parlox::session {

// The server's own messages that the dispatcher shows itself: the message of the day, notices,
// the server ping, a few numeric replies, and the default display of everything else.
class ServerReplies {
public:
    ServerReplies(StatusWindow& status, DispatcherHost& host, platform::MessageBoxes& boxes,
                  const state::ProgramState& state)
        : m_status(status), m_host(host), m_boxes(boxes), m_state(state) {}

    void motd(const irc::ServerLine& line);          // 372, 375
    void notice(const irc::ServerLine& line);        // NOTICE
    void ping(const irc::ServerLine& line);          // PING as word 0
    void noSuchNick(const irc::ServerLine& line);    // 401
    void registrationNeeded(const irc::ServerLine&); // 477
    void isOn(const irc::ServerLine& line);          // 303
    void erroneousNick(const irc::ServerLine& line); // 432
    void serverError(const irc::ServerLine& line);   // ERROR as word 0
    // Words 3 to the last into the status window and the status line.
    void defaultDisplay(const irc::ServerLine& line);

private:
    void appendRed(const std::string& text);

    StatusWindow& m_status;
    DispatcherHost& m_host;
    platform::MessageBoxes& m_boxes;
    const state::ProgramState& m_state;
};

} // namespace parlox::session
