/*
 * Free functions that take a raw server line apart by byte positions alone, with no shared state:
 * each call scans the line afresh, so they can be called in any order and on lines that still end
 * in CR LF.
 */
#include "irc/MessageParts.h"

namespace parlox::irc {

// Every blank ends a word, so n blanks always give n+1 words: "a  b" gives "a", "", "b", and an
// empty line gives one empty word.
std::vector<std::string> getwords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        std::size_t blank = line.find(' ', start);
        if (blank == std::string_view::npos) {
            words.emplace_back(line.substr(start));
            return words;
        }
        words.emplace_back(line.substr(start, blank - start));
        start = blank + 1;
    }
}

// Skips `index` blanks and returns empty if they run out first. For index 0 on "PING :x" the first
// blank is at 4, so the result is "PING"; with no blank after the word, the npos-based count takes
// the rest of the line.
std::string getword(std::string_view line, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        std::size_t blank = line.find(' ', start);
        if (blank == std::string_view::npos)
            return {};
        start = blank + 1;
    }
    return std::string(line.substr(start, line.find(' ', start) - start));
}

std::string getnick(std::string_view line) {
    if (!line.starts_with(':'))
        return {};
    // Without a blank or line end the find gives npos, and npos - 1 as a count still takes the
    // rest of the line.
    std::string_view prefix = line.substr(1, line.find_first_of(" \r\n") - 1);
    return std::string(prefix.substr(0, prefix.find_first_of("!@")));
}

std::string getmsg(std::string_view line) {
    std::size_t first = line.find(':');
    // The second colon is looked for after the prefix: a host in the prefix may be an IPv6
    // address full of colons.
    std::size_t from = first == 0 ? line.find(' ') : first + 1;
    // For ":a!b@::1 PRIVMSG #c :hi" the first colon is at 0, so the search starts at the first
    // blank (8) and skips the host's colons; the colon found after it gives "hi".
    std::size_t second = first == std::string_view::npos || from == std::string_view::npos
                             ? std::string_view::npos
                             : line.find(':', from);
    std::size_t start = second == std::string_view::npos ? 0 : second + 1;
    std::size_t cr = line.find('\r');
    if (cr == std::string_view::npos)
        cr = line.size();
    // A CR that comes before the chosen colon leaves nothing to return.
    if (cr < start)
        return {};
    return std::string(line.substr(start, cr - start));
}

std::string getchannel(std::string_view line) {
    std::size_t hash = line.find('#');
    if (hash == std::string_view::npos)
        return {};
    // The first "#" anywhere in the line is taken, prefix included; "&" is not looked for.
    std::size_t end = line.find_first_of("\r\n ", hash + 1);
    return std::string(line.substr(hash, end == std::string_view::npos ? end : end - hash));
}

} // namespace parlox::irc
