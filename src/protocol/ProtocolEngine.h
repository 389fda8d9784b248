#pragma once

#include "state/ProgramState.h"
#include "platform/MessageBoxes.h"
#include "protocol/ChannelMembership.h"
#include "protocol/CommandInterpreter.h"
#include "protocol/Dispatcher.h"
#include "protocol/DispatcherHost.h"
#include "protocol/MessageDelivery.h"
#include "protocol/ServerReplies.h"
#include "protocol/StatusWindow.h"
#include "protocol/UnbuiltHandoffs.h"
#include "protocol/WindowDirectory.h"

namespace parlox::protocol {

// Everything that handles the server's lines behind the status window, wired together: the
// dispatcher with the server replies, message delivery, channel membership and the command
// interpreter. The program and the tests build it the same way.
class ProtocolEngine {
public:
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

private:
    CommandInterpreter m_commands;
    ServerReplies m_replies;
    // CTCP and DCC offers are not built yet; their lines are shown as is. The channel list's
    // replies pass through here to the list the program sets.
    UnbuiltHandoffs m_unbuilt;
    MessageDelivery m_delivery;
    ChannelMembership m_membership;
    Dispatcher m_dispatcher;
};

} // namespace parlox::protocol
