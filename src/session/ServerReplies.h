#pragma once

#include "irc/Message.h"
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

    void motd(const irc::Message& line);          // 372, 375
    void notice(const irc::Message& line);        // NOTICE
    void ping(const irc::Message& line);          // PING as word 0 of two or more
    void noSuchNick(const irc::Message& line);    // 401
    void registrationNeeded(const irc::Message&); // 477
    void isOn(const irc::Message& line);          // 303
    void erroneousNick(const irc::Message& line); // 432
    void serverError(const irc::Message& line);   // ERROR as word 0 of two or more
    // Words 3 to the last into the status window and the status line, as one line.
    void defaultDisplay(const irc::Message& line);

private:
    void appendRed(const std::string& text);

    StatusWindow& m_status;
    DispatcherHost& m_host;
    platform::MessageBoxes& m_boxes;
    const state::ProgramState& m_state;
};

} // namespace parlox::session
