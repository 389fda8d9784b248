#pragma once

#include "irc/Handoffs.h"
#include "irc/Message.h"
#include "session/CommandInterpreter.h"
#include "session/RefusalReplies.h"
#include "session/ServerReplies.h"
#include "session/StatusWindow.h"
#include "state/ProgramState.h"

#include <string>

namespace parlox::session {

// `msghandler`: decides what every server line means. It classifies the line by its command
// word and hands it to the first matching entry of an ordered table of routes.
//
// The classification reads the line's words: the command is word 1 and the target word 2 when
// the line has at least three words; a line of a sender and a command alone (":kim!k@h QUIT")
// has that command unless it is a numeric (a numeric reply always has parameters). So a line
// without a prefix ("NOTICE AUTH :...") is classified by its second word, and PING and ERROR are
// recognised as the first word.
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

    // A line as the routes see it: the message, and its command and target by word.
    struct Classified {
        const irc::Message& message;
        std::string command;
        std::string target;
        explicit Classified(const irc::Message& line);
        bool is(const char* name) const { return command == name; }
    };

    void msghandler(const irc::Message& line);
    // Who gets the refusal of private messages, and when.
    RefusalReplies& refusals() { return m_refusals; }

private:
    using Test = bool (*)(const Classified&);
    using Handle = void (Dispatcher::*)(const Classified&);
    struct Route {
        Test test;
        Handle handle;
    };
    static const Route Routes[];

    // Nick in use and channel topic act while the line is classified, then go on to the table;
    // returns true when the line needs nothing more (a refused nick retried while registering).
    bool classify(const Classified& line);
    // A 432 while registering for the numbered nick last asked for: tries a shorter one and says
    // so. Returns whether it did.
    bool retriesRefusedNick(const std::string& refused);
    // Asks for the next nick after `refused`; returns it, or empty when there is none (the
    // retries are used up, which the status window says).
    std::string retryNick(const std::string& refused);
    // Tries of one registration before giving up.
    static constexpr int MaxNickRetries = 5;

    void motd(const Classified& line) { m_replies.motd(line.message); }
    void channelMessage(const Classified& line) { m_handlers.delivery.chanmsg(line.message); }
    void privateMessage(const Classified& line);
    void names(const Classified& line) { m_handlers.membership.nameslist(line.message); }
    void joined(const Classified& line) { m_handlers.membership.userjoined(line.message); }
    void nickChanged(const Classified& line) { m_handlers.membership.nickchanged(line.message); }
    void left(const Classified& line) { m_handlers.membership.userleft(line.message); }
    void registered(const Classified& line);
    void modeChanged(const Classified& line) { m_handlers.membership.modechange(line.message); }
    void kicked(const Classified& line) { m_handlers.membership.userkicked(line.message); }
    void channelListed(const Classified& line);
    void notice(const Classified& line);
    void ping(const Classified& line) { m_replies.ping(line.message); }
    void noSuchNick(const Classified& line) { m_replies.noSuchNick(line.message); }
    void registrationNeeded(const Classified& line) { m_replies.registrationNeeded(line.message); }
    void isOn(const Classified& line) { m_replies.isOn(line.message); }
    void erroneousNick(const Classified& line) { m_replies.erroneousNick(line.message); }
    void serverError(const Classified& line) { m_replies.serverError(line.message); }
    void defaultDisplay(const Classified& line) { m_replies.defaultDisplay(line.message); }

    StatusWindow& m_status;
    CommandInterpreter& m_commands;
    ServerReplies& m_replies;
    Handlers m_handlers;
    state::ProgramState& m_state;
    RefusalReplies m_refusals;
};

} // namespace parlox::session
