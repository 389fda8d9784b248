/*
 * Finds the user's nick or highlight words in a message as whole words: the text is lowered once
 * by IRC's rules, each word is lowered and searched for, and a hit counts only when the bytes on
 * both sides of it are not nick characters.
 */
#include "irc/Mentions.h"

#include "irc/IrcNames.h"

namespace parlox::irc {

namespace {

// The characters a nick is made of: a name is whole when the characters on either side of it
// are none of these.
bool nickCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as nick characters, so a word that touches a UTF-8 letter is never
    // taken as whole.
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
           std::string_view("[]\\`_^{|}-~").find(c) != std::string_view::npos || u >= 0x80;
}

bool namesWord(std::string_view loweredText, std::string_view word) {
    if (word.empty())
        return false;
    const std::string loweredWord = ircLowered(word);
    // Searching again from at + 1 lets a later whole occurrence count when an earlier one sits
    // inside a longer name, as with "kimberly kim" for "kim".
    for (std::size_t at = loweredText.find(loweredWord); at != std::string_view::npos;
         at = loweredText.find(loweredWord, at + 1)) {
        const std::size_t end = at + loweredWord.size();
        if ((at == 0 || !nickCharacter(loweredText[at - 1])) &&
            (end == loweredText.size() || !nickCharacter(loweredText[end])))
            return true;
    }
    return false;
}

} // namespace

bool mentions(std::string_view text, std::string_view nick, const std::vector<std::string>& words) {
    const std::string lowered = ircLowered(text);
    if (namesWord(lowered, nick))
        return true;
    for (const std::string& word : words)
        if (namesWord(lowered, word))
            return true;
    return false;
}

std::vector<std::string> highlightWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c == ' ' || c == ',') {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

} // namespace parlox::irc
