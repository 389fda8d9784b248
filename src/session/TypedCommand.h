#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace parlox::session {

// A command as the user typed it (without its slash), taken apart: the command word, the words
// after it and the free text that ends it, and the window it was typed in.
class TypedCommand {
public:
    // `where`: the channel or nick of the window the command was typed in; empty for the
    // status window.
    TypedCommand(std::string text, std::string where);

    const std::string& text() const { return m_text; }
    // The command word as typed, and in small letters.
    const std::string& verb() const { return m_verb; }
    const std::string& name() const { return m_name; }
    const std::string& where() const { return m_where; }
    // Word n after the command word (from 0), split at runs of blanks; empty past the last.
    std::string word(std::size_t n) const;
    // What follows the first n words after the command word, as typed: the blanks inside it
    // kept, those before it dropped.
    std::string textAfter(std::size_t n) const;
    // The window's channel, empty when it was typed elsewhere.
    std::string windowChannel() const;

private:
    std::size_t startOfWord(std::size_t n) const;

    std::string m_text;
    std::string m_where;
    std::string m_verb;
    std::string m_name;
};

} // namespace parlox::session
