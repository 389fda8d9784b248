#pragma once

#include "irc/Message.h"

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

namespace parlox::session {

// Decides which private messages get the automatic refusal, so that a flood of messages does
// not make the program flood the server with answers (and get it disconnected):
// * only a PRIVMSG from a person (irc::Message::fromPerson): never a notice, a server, a list
//   or a channel, and never a service (a nick ending in "Serv": NickServ, ChanServ), which
//   would take the refusal for a command;
// * each sender at most once within QuietPeriod;
// * at most MostAnswers answers within AnswerWindow over all senders together (one a line,
//   well below what servers allow before they close a link for flooding); a sender left
//   unanswered for this is answered when it writes again later. So at most
//   MostAnswers * QuietPeriod / AnswerWindow senders are remembered at once.
class RefusalReplies {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::minutes QuietPeriod{5};
    static constexpr std::size_t MostAnswers = 5;
    static constexpr std::chrono::seconds AnswerWindow{60};

    RefusalReplies() : m_now([] { return std::chrono::steady_clock::now(); }) {}
    void setClock(Clock now) { m_now = std::move(now); }

    // Whether to answer this line now; an answer is counted as given.
    bool shouldAnswer(const irc::Message& line);

private:
    void forgetOld(std::chrono::steady_clock::time_point now);

    Clock m_now;
    std::unordered_map<std::string, std::chrono::steady_clock::time_point> m_answered;
    std::deque<std::chrono::steady_clock::time_point> m_recent; // the answers in AnswerWindow
};

} // namespace parlox::session
