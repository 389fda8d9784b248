#pragma once

#include "platform/MessageBoxes.h"
#include "protocol/DispatcherHost.h"
#include "protocol/ServerLine.h"
#include "protocol/StatusWindow.h"
#include "state/ProgramState.h"

namespace parlox::protocol {

// The server's own messages that the dispatcher shows itself: the message of the day, notices,
// the server ping, a few numeric replies, and the default display of everything else.
class ServerReplies {
public:
    ServerReplies(StatusWindow& status, DispatcherHost& host, platform::MessageBoxes& boxes,
                  const state::ProgramState& state)
        : m_status(status), m_host(host), m_boxes(boxes), m_state(state) {}

    void motd(const ServerLine& line);          // 372, 375
    void notice(const ServerLine& line);        // NOTICE
    void ping(const ServerLine& line);          // PING as word 0
    void noSuchNick(const ServerLine& line);    // 401
    void registrationNeeded(const ServerLine&); // 477
    void isOn(const ServerLine& line);          // 303
    void erroneousNick(const ServerLine& line); // 432
    void serverError(const ServerLine& line);   // ERROR as word 0
    // Words 3 to the last into the status window and the status line.
    void defaultDisplay(const ServerLine& line);

private:
    void appendRed(const std::string& text);

    StatusWindow& m_status;
    DispatcherHost& m_host;
    platform::MessageBoxes& m_boxes;
    const state::ProgramState& m_state;
};

} // namespace parlox::protocol
