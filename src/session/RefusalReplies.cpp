/*
 * Limits the automatic refusals with two stores that are pruned on each call. m_recent holds the
 * times of answers given inside AnswerWindow, for the overall cap. m_answered maps each lowered
 * sender nick to the time of its answer, for QuietPeriod.
 */
#include "session/RefusalReplies.h"

#include "irc/IrcNames.h"
#include "platform/AsciiCase.h"

#include <string_view>

namespace parlox::session {

namespace {

// A network service by its name: "NickServ", "ChanServ", "memoserv".
bool isService(const std::string& nick) {
    constexpr std::string_view Suffix = "serv";
    return nick.size() >= Suffix.size() &&
           platform::equalsIgnoringAsciiCase(
               std::string_view(nick).substr(nick.size() - Suffix.size()), Suffix);
}

} // namespace

bool RefusalReplies::shouldAnswer(const irc::Message& line) {
    if (line.command != "PRIVMSG" || !line.fromPerson() || isService(line.nick))
        return false;
    const auto now = m_now();
    forgetOld(now);
    // The cap is checked before the sender is recorded, so a sender turned away here is not
    // remembered.
    if (m_recent.size() >= MostAnswers)
        return false;
    // The IRC case lowering makes "Bob" and "bob" share one entry; an existing entry keeps its
    // first time, and the line goes unanswered.
    auto [entry, added] = m_answered.try_emplace(irc::ircLowered(line.nick), now);
    if (added)
        m_recent.push_back(now);
    return added;
}

void RefusalReplies::forgetOld(std::chrono::steady_clock::time_point now) {
    while (!m_recent.empty() && now - m_recent.front() >= AnswerWindow)
        m_recent.pop_front();
    std::erase_if(m_answered, [&](const auto& entry) { return now - entry.second >= QuietPeriod; });
}

} // namespace parlox::session
