#pragma once

#include "irc/Handoffs.h"
#include "irc/ServerLine.h"
#include "session/CommandInterpreter.h"
#include "session/RefusalReplies.h"
#include "session/ServerReplies.h"
#include "session/StatusWindow.h"
#include "state/ProgramState.h"

#include <string>

namespace parlox::session {

// `msghandler`: decides what every server line means. It classifies the line by its command
// word and hands it to the first matching entry of an ordered table of routes.
class Dispatcher {
public:
    struct Handlers {
        irc::ChannelDelivery& delivery;
        irc::Membership& membership;
        irc::CtcpResponder& ctcp;
        irc::DccOffers& dcc;
        irc::ChannelListSink& channelList;
    };

    Dispatcher(StatusWindow& status, CommandInterpreter& commands, ServerReplies& replies,
               Handlers handlers, state::ProgramState& state)
        : m_status(status), m_commands(commands), m_replies(replies), m_handlers(handlers),
          m_state(state) {}

    void msghandler(const std::string& line);
    // Who gets the refusal of private messages, and when.
    RefusalReplies& refusals() { return m_refusals; }

private:
    using Test = bool (*)(const irc::ServerLine&);
    using Handle = void (Dispatcher::*)(const irc::ServerLine&);
    struct Route {
        Test test;
        Handle handle;
    };
    static const Route Routes[];

    // Nick in use and channel topic act while the line is classified, then go on to the table.
    void classify(const irc::ServerLine& line);
    void retryNick();

    void motd(const irc::ServerLine& line) { m_replies.motd(line); }
    void channelMessage(const irc::ServerLine& line) { m_handlers.delivery.chanmsg(line.text); }
    void privateMessage(const irc::ServerLine& line);
    void names(const irc::ServerLine& line) { m_handlers.membership.nameslist(line.text); }
    void joined(const irc::ServerLine& line) { m_handlers.membership.userjoined(line.text); }
    void nickChanged(const irc::ServerLine& line) { m_handlers.membership.nickchanged(line.text); }
    void left(const irc::ServerLine& line) { m_handlers.membership.userleft(line.text); }
    void registered(const irc::ServerLine& line);
    void modeChanged(const irc::ServerLine& line) { m_handlers.membership.modechange(line.text); }
    void kicked(const irc::ServerLine& line) { m_handlers.membership.userkicked(line.text); }
    void channelListed(const irc::ServerLine& line);
    void notice(const irc::ServerLine& line) { m_replies.notice(line); }
    void ping(const irc::ServerLine& line) { m_replies.ping(line); }
    void noSuchNick(const irc::ServerLine& line) { m_replies.noSuchNick(line); }
    void registrationNeeded(const irc::ServerLine& line) { m_replies.registrationNeeded(line); }
    void isOn(const irc::ServerLine& line) { m_replies.isOn(line); }
    void erroneousNick(const irc::ServerLine& line) { m_replies.erroneousNick(line); }
    void serverError(const irc::ServerLine& line) { m_replies.serverError(line); }
    void defaultDisplay(const irc::ServerLine& line) { m_replies.defaultDisplay(line); }

    StatusWindow& m_status;
    CommandInterpreter& m_commands;
    ServerReplies& m_replies;
    Handlers m_handlers;
    state::ProgramState& m_state;
    RefusalReplies m_refusals;
};

} // namespace parlox::session
