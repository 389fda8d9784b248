/*
 * Checks nicks against the characters and lengths the header describes, and derives the names sent
 * at registration or retry from them. nickProblem runs its empty and length tests before the
 * character test. The two name builders work on bytes, cutting to MaxUserNameLength or to a
 * server's limit.
 */
#include "irc/NickRules.h"

#include <algorithm>

namespace parlox::irc {

namespace {

bool isAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Keeps ASCII letters and digits, and "-" only after something has been kept, stopping once
// MaxUserNameLength bytes are kept; "-jörg" gives "jrg".
std::string reduced(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (result.size() == MaxUserNameLength)
            break;
        if (isAsciiLetterOrDigit(c) || (c == '-' && !result.empty()))
            result += c;
    }
    return result;
}

} // namespace

// Emptiness is tested here first because nickCharacterProblem reports no problem for an empty
// text.
std::string nickProblem(std::string_view nick) {
    if (nick.empty())
        return "A nick is needed.";
    if (nick.size() > MaxNickLength)
        return "The nick is longer than " + std::to_string(MaxNickLength) + " characters.";
    return nickCharacterProblem(nick);
}

std::string nickCharacterProblem(std::string_view nick) {
    for (char c : nick) {
        auto byte = static_cast<unsigned char>(c);
        // Every byte up to and including the blank, and 0x7f, is refused; bytes of 0x80 and above
        // pass, so UTF-8 nicks get through.
        if (byte <= ' ' || byte == 0x7f)
            return "A nick cannot hold blanks or control characters.";
        if (std::string_view(",*?!@.").find(c) != std::string_view::npos)
            return std::string("A nick cannot hold \"") + c + "\".";
    }
    // An empty text has no first character to test and counts as having no problem here.
    if (nick.empty())
        return {};
    const char first = nick.front();
    if ((first >= '0' && first <= '9') ||
        std::string_view("-#&:").find(first) != std::string_view::npos)
        return std::string("A nick cannot begin with \"") + first + "\".";
    return {};
}

std::string registrationUserName(std::string_view nick, std::string_view loginName) {
    std::string name = reduced(nick);
    if (name.empty())
        name = reduced(loginName);
    // For nick "[]" and login name "root" the result is "root".
    return name.empty() ? "parlox" : name;
}

std::string nickCandidate(std::string_view base, int count, std::size_t limit) {
    // Count 1 adds no suffix, so the first try is the base as given.
    const std::string suffix = count > 1 ? std::to_string(count) : std::string();
    if (limit > 0 && base.size() + suffix.size() > limit) {
        // When the suffix alone fills the limit, one byte of the base is still kept. For base
        // "kimberly", count 12 and limit 6, room is 4 and the result is "kimb12".
        std::size_t room = limit > suffix.size() ? limit - suffix.size() : 1;
        // Never inside a character: UTF-8 continuation bytes go with the one before them.
        while (room > 1 && (static_cast<unsigned char>(base[room]) & 0xC0) == 0x80)
            --room;
        base = base.substr(0, room);
    }
    // An empty base gives an empty nick, whatever the count.
    return base.empty() ? std::string() : std::string(base) + suffix;
}

} // namespace parlox::irc
