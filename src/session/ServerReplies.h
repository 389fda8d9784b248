#pragma once

#include "irc/Message.h"
#include "platform/MessageBoxes.h"
#include "platform/Rgb.h"
#include "session/DispatcherHost.h"
#include "session/StatusWindow.h"
#include "state/ProgramState.h"

#include <cstdint>
#include <functional>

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

    // The clock the user's own CTCP PINGs carry (milliseconds); their replies tell the lag.
    void setClock(std::function<std::int64_t()> clock) { m_clock = std::move(clock); }

private:
    // A CTCP reply (a NOTICE beginning with character 1), shown as one readable line in the
    // status window and the window the user looks at.
    void ctcpReply(const irc::Message& line);
    void appendRed(const std::string& text);
    // A line in the active channel or private window, when that is not the status window.
    void showWhereTheUserLooks(const std::string& text, platform::Rgb colour);

    StatusWindow& m_status;
    DispatcherHost& m_host;
    platform::MessageBoxes& m_boxes;
    const state::ProgramState& m_state;
    std::function<std::int64_t()> m_clock;
};

} // namespace parlox::session
