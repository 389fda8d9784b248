#pragma once

#include "platform/MessageBoxes.h"
#include "protocol/ChannelMembership.h"
#include "protocol/CommandInterpreter.h"
#include "protocol/CtcpHost.h"
#include "protocol/CtcpReplies.h"
#include "protocol/Dispatcher.h"
#include "protocol/DispatcherHost.h"
#include "protocol/MessageDelivery.h"
#include "protocol/ServerReplies.h"
#include "protocol/StatusWindow.h"
#include "protocol/UnbuiltHandoffs.h"
#include "protocol/WindowDirectory.h"
#include "state/ProgramState.h"

#include <functional>
#include <string>

namespace parlox::protocol {

// Everything that handles the server's lines behind the status window, wired together: the
// dispatcher with the server replies, message delivery, channel membership, the CTCP replies
// and the command interpreter. The program and the tests build it the same way.
class ProtocolEngine : private CtcpHost {
public:
    using TimeOfDay = std::function<std::string()>;

    ProtocolEngine(StatusWindow& status, WindowDirectory& directory, DispatcherHost& host,
                   platform::MessageBoxes& boxes, state::ProgramState& state);

    CommandInterpreter& commands() { return m_commands; }
    MessageDelivery& delivery() { return m_delivery; }
    ChannelMembership& membership() { return m_membership; }
    Dispatcher& dispatcher() { return m_dispatcher; }
    ServerReplies& replies() { return m_replies; }
    // Where the channel list's replies (322) go from now on; until then they are shown in the
    // status window.
    void setChannelList(ChannelListSink& list) { m_unbuilt.setChannelList(&list); }
    // Where DCC offers go from now on; until then they are shown in the status window.
    void setDccOffers(DccOffers& offers) { m_unbuilt.setDccOffers(&offers); }
    // The time of day the TIME query is answered with; by default the C library's time of day
    // in the locale's format.
    void setTimeOfDay(TimeOfDay timeOfDay) { m_timeOfDay = std::move(timeOfDay); }

private:
    // CtcpHost
    std::string userNick() const override;
    std::string realName() const override;
    std::string timeOfDay() const override;
    void sendLine(const std::string& text) override;
    bool special(const std::string& command) override;
    void showInStatus(const std::string& text, const platform::TextStyle& style) override;

    StatusWindow& m_status;
    state::ProgramState& m_state;
    TimeOfDay m_timeOfDay;
    CommandInterpreter m_commands;
    ServerReplies m_replies;
    CtcpReplies m_ctcp;
    // DCC offers and the channel list's replies pass through here to the handlers the program
    // sets; until then their lines are shown as they are.
    UnbuiltHandoffs m_unbuilt;
    MessageDelivery m_delivery;
    ChannelMembership m_membership;
    Dispatcher m_dispatcher;
};

} // namespace parlox::protocol
