#include "session/RefusalReplies.h"

#include "irc/IrcNames.h"
#include "irc/NickRules.h"

#include <algorithm>

namespace parlox::session {

bool RefusalReplies::shouldAnswer(const std::string& nick) {
    if (!irc::nickProblem(nick).empty())
        return false;
    const auto now = m_now();
    forgetOld(now);
    auto [entry, added] = m_answered.try_emplace(irc::ircLowered(nick), now);
    return added;
}

void RefusalReplies::forgetOld(std::chrono::steady_clock::time_point now) {
    std::erase_if(m_answered, [&](const auto& entry) { return now - entry.second >= QuietPeriod; });
    while (m_answered.size() >= MaxRemembered) {
        auto oldest =
            std::min_element(m_answered.begin(), m_answered.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        m_answered.erase(oldest);
    }
}

} // namespace parlox::session
