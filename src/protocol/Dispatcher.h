#pragma once

#include "protocol/CommandInterpreter.h"
#include "protocol/Handoffs.h"
#include "protocol/RefusalReplies.h"
#include "protocol/ServerLine.h"
#include "protocol/ServerReplies.h"
#include "protocol/StatusWindow.h"
#include "state/ProgramState.h"

#include <string>

namespace parlox::protocol {

// `msghandler`: decides what every server line means. It classifies the line by its command
// word and hands it to the first matching entry of an ordered table of routes.
class Dispatcher {
public:
    struct Handlers {
        ChannelDelivery& delivery;
        Membership& membership;
        CtcpResponder& ctcp;
        DccOffers& dcc;
        ChannelListSink& channelList;
    };

    Dispatcher(StatusWindow& status, CommandInterpreter& commands, ServerReplies& replies,
               Handlers handlers, state::ProgramState& state)
        : m_status(status), m_commands(commands), m_replies(replies), m_handlers(handlers),
          m_state(state) {}

    void msghandler(const std::string& line);
    // Who gets the refusal of private messages, and when.
    RefusalReplies& refusals() { return m_refusals; }

private:
    using Test = bool (*)(const ServerLine&);
    using Handle = void (Dispatcher::*)(const ServerLine&);
    struct Route {
        Test test;
        Handle handle;
    };
    static const Route Routes[];

    // Nick in use and channel topic act while the line is classified, then go on to the table.
    void classify(const ServerLine& line);
    void retryNick();

    void motd(const ServerLine& line) { m_replies.motd(line); }
    void channelMessage(const ServerLine& line) { m_handlers.delivery.chanmsg(line.text); }
    void privateMessage(const ServerLine& line);
    void names(const ServerLine& line) { m_handlers.membership.nameslist(line.text); }
    void joined(const ServerLine& line) { m_handlers.membership.userjoined(line.text); }
    void nickChanged(const ServerLine& line) { m_handlers.membership.nickchanged(line.text); }
    void left(const ServerLine& line) { m_handlers.membership.userleft(line.text); }
    void registered(const ServerLine& line);
    void modeChanged(const ServerLine& line) { m_handlers.membership.modechange(line.text); }
    void kicked(const ServerLine& line) { m_handlers.membership.userkicked(line.text); }
    void channelListed(const ServerLine& line);
    void notice(const ServerLine& line) { m_replies.notice(line); }
    void ping(const ServerLine& line) { m_replies.ping(line); }
    void noSuchNick(const ServerLine& line) { m_replies.noSuchNick(line); }
    void registrationNeeded(const ServerLine& line) { m_replies.registrationNeeded(line); }
    void isOn(const ServerLine& line) { m_replies.isOn(line); }
    void erroneousNick(const ServerLine& line) { m_replies.erroneousNick(line); }
    void serverError(const ServerLine& line) { m_replies.serverError(line); }
    void defaultDisplay(const ServerLine& line) { m_replies.defaultDisplay(line); }

    StatusWindow& m_status;
    CommandInterpreter& m_commands;
    ServerReplies& m_replies;
    Handlers m_handlers;
    state::ProgramState& m_state;
    RefusalReplies m_refusals;
};

} // namespace parlox::protocol
