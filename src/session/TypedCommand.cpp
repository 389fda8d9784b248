/*
 * Splits a typed command at single spaces, and only spaces, so a tab stays inside a word. The
 * constructor takes the first word as the verb, with its lowered form as the name. Each call to
 * word or textAfter walks the text again from its start.
 */
#include "session/TypedCommand.h"

#include "irc/IrcNames.h"
#include "irc/TextMatch.h"

namespace parlox::session {

namespace {

std::size_t skipBlanks(const std::string& text, std::size_t at) {
    std::size_t next = text.find_first_not_of(' ', at);
    // Past the last blank both helpers return the text's size, so substr yields an empty word
    // instead of throwing.
    return next == std::string::npos ? text.size() : next;
}

std::size_t endOfWord(const std::string& text, std::size_t at) {
    std::size_t end = text.find(' ', at);
    return end == std::string::npos ? text.size() : end;
}

} // namespace

TypedCommand::TypedCommand(std::string text, std::string where)
    : m_text(std::move(text)), m_where(std::move(where)) {
    std::size_t start = skipBlanks(m_text, 0);
    m_verb = m_text.substr(start, endOfWord(m_text, start) - start);
    m_name = irc::lowered(m_verb);
}

std::size_t TypedCommand::startOfWord(std::size_t n) const {
    // Example: in "kick  bob  go away", startOfWord(1) steps over "kick" and then "bob", and the
    // final skip lands on "go"; so word(1) is "go" and textAfter(1) is "go away".
    std::size_t at = endOfWord(m_text, skipBlanks(m_text, 0));
    for (std::size_t i = 0; i < n; ++i)
        at = endOfWord(m_text, skipBlanks(m_text, at));
    return skipBlanks(m_text, at);
}

std::string TypedCommand::word(std::size_t n) const {
    std::size_t start = startOfWord(n);
    return m_text.substr(start, endOfWord(m_text, start) - start);
}

std::string TypedCommand::textAfter(std::size_t n) const {
    return m_text.substr(startOfWord(n));
}

std::string TypedCommand::windowChannel() const {
    return irc::isChannelName(m_where) ? m_where : std::string();
}

} // namespace parlox::session
