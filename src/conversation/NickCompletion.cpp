#include "conversation/NickCompletion.h"

#include "irc/IrcNames.h"

#include <algorithm>
#include <utility>

namespace parlox::conversation {

namespace {

// After a nick at the start of the line: the line is addressed to its owner.
constexpr const char* AddressedMark = ":";

} // namespace

std::optional<NickCompletion::Line>
NickCompletion::complete(const Line& line, const std::vector<std::string>& nicks) {
    if (continues(line)) {
        m_current = (m_current + 1) % m_matches.size();
        return completed();
    }
    m_matches.clear();

    const std::size_t caret = std::min(line.caret, line.text.size());
    const std::size_t blank = caret == 0 ? std::string::npos : line.text.rfind(' ', caret - 1);
    const std::size_t wordStart = blank == std::string::npos ? 0 : blank + 1;
    if (wordStart == caret)
        return std::nullopt;
    const std::string typed = irc::ircLowered(line.text.substr(wordStart, caret - wordStart));

    std::vector<std::pair<std::string, std::string>> found; // lowered, as listed
    for (const std::string& nick : nicks) {
        std::string lowered = irc::ircLowered(nick);
        if (lowered.starts_with(typed))
            found.emplace_back(std::move(lowered), nick);
    }
    if (found.empty())
        return std::nullopt;
    std::sort(found.begin(), found.end());
    for (auto& [lowered, nick] : found)
        m_matches.push_back(std::move(nick));
    m_current = 0;
    m_before = line.text.substr(0, wordStart);
    m_after = line.text.substr(caret);
    return completed();
}

bool NickCompletion::continues(const Line& line) const {
    return !m_matches.empty() && line == m_left;
}

NickCompletion::Line NickCompletion::completed() {
    std::string text = m_before + m_matches[m_current];
    if (m_before.empty())
        text += AddressedMark;
    // The caret goes past one blank after the nick: the one already there, or one added.
    if (!m_after.starts_with(' '))
        text += ' ';
    const std::size_t caret = text.size() + (m_after.starts_with(' ') ? 1 : 0);
    m_left = {text + m_after, caret};
    return m_left;
}

} // namespace parlox::conversation
