#include "conversation/NickCompletion.h"

#include "irc/IrcNames.h"

#include <algorithm>
#include <utility>

namespace parlox::conversation {

namespace {

// After a nick at the start of the line: the line is addressed to its owner.
constexpr const char* AddressedSuffix = ": ";
constexpr const char* WordSuffix = " ";

} // namespace

std::optional<NickCompletion::Line> NickCompletion::complete(
    const Line& line, const std::vector<std::string>& nicks) {
    if (continues(line)) {
        m_current = (m_current + 1) % m_matches.size();
        return completed(m_left.text, m_left.caret);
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
    m_wordStart = wordStart;
    return completed(line.text, caret);
}

bool NickCompletion::continues(const Line& line) const {
    return !m_matches.empty() && line == m_left;
}

NickCompletion::Line NickCompletion::completed(const std::string& text, std::size_t afterWord) {
    const std::string inserted =
        m_matches[m_current] + (m_wordStart == 0 ? AddressedSuffix : WordSuffix);
    Line result{text.substr(0, m_wordStart) + inserted + text.substr(afterWord),
                m_wordStart + inserted.size()};
    m_left = result;
    return result;
}

} // namespace parlox::conversation
