#pragma once

#include "conversation/WindowDirectory.h"
#include "irc/CtcpHost.h"
#include "irc/CtcpReplies.h"
#include "platform/MessageBoxes.h"
#include "session/ChannelMembership.h"
#include "session/CommandInterpreter.h"
#include "session/Dispatcher.h"
#include "session/DispatcherHost.h"
#include "session/MessageDelivery.h"
#include "session/ServerReplies.h"
#include "session/StatusWindow.h"
#include "session/UnbuiltHandoffs.h"
#include "state/ProgramState.h"

#include <functional>
#include <string>

namespace parlox::session {

// Everything that handles the server's lines behind the status window, wired together: the
// dispatcher with the server replies, message delivery, channel membership, the CTCP replies
// and the command interpreter. The program and the tests build it the same way.
class ProtocolEngine : private irc::CtcpHost {
public:
    using LocalTime = std::function<std::string()>;

    ProtocolEngine(StatusWindow& status, conversation::WindowDirectory& directory,
                   DispatcherHost& host, platform::MessageBoxes& boxes, state::ProgramState& state);

    CommandInterpreter& commands() { return m_commands; }
    MessageDelivery& delivery() { return m_delivery; }
    ChannelMembership& membership() { return m_membership; }
    Dispatcher& dispatcher() { return m_dispatcher; }
    ServerReplies& replies() { return m_replies; }
    // Where the channel list's replies (322) go from now on; until then they are shown in the
    // status window.
    void setChannelList(irc::ChannelListSink& list) { m_unbuilt.setChannelList(&list); }
    // Where DCC offers go from now on; until then they are shown in the status window.
    void setDccOffers(irc::DccOffers& offers) { m_unbuilt.setDccOffers(&offers); }
    // The time of day the TIME query is answered with; by default the C library's time of day
    // in the locale's format.
    void setLocalTime(LocalTime localTime) { m_localTime = std::move(localTime); }
    // The clock the user's CTCP PINGs carry and their replies are measured by; by default the
    // wall clock in milliseconds.
    void setClock(const CommandInterpreter::Clock& clock);

private:
    // CtcpHost
    std::string userNick() const override;
    std::string realName() const override;
    std::string localTime() const override;
    void sendLine(const std::string& text) override;
    void showInStatus(const std::string& text, const platform::TextStyle& style) override;

    StatusWindow& m_status;
    state::ProgramState& m_state;
    LocalTime m_localTime;
    CommandInterpreter m_commands;
    ServerReplies m_replies;
    irc::CtcpReplies m_ctcp;
    // DCC offers and the channel list's replies pass through here to the handlers the program
    // sets; until then their lines are shown as they are.
    UnbuiltHandoffs m_unbuilt;
    MessageDelivery m_delivery;
    ChannelMembership m_membership;
    Dispatcher m_dispatcher;
};

} // namespace parlox::session
