/*
 * Cuts a server line into its parameters: a walking index and one word reader first step over an
 * optional prefix and the command, then collect the rest.
 */
#include "irc/LineParameters.h"

#include <algorithm>

namespace parlox::irc {

std::vector<std::string> lineParameters(std::string_view line) {
    while (line.ends_with('\n') || line.ends_with('\r'))
        line.remove_suffix(1);
    std::size_t at = 0;
    // The word at `at` after any blanks; `at` moves past it.
    auto nextWord = [&] {
        // find gives npos past the last word; min clamps it to the end, so an empty word comes
        // back instead of a bad cut.
        at = std::min(line.find_first_not_of(' ', at), line.size());
        std::size_t end = std::min(line.find(' ', at), line.size());
        std::string_view word = line.substr(at, end - at);
        at = end;
        return word;
    };
    if (line.starts_with(':'))
        nextWord(); // the prefix
    nextWord();     // the command

    std::vector<std::string> parameters;
    for (;;) {
        at = std::min(line.find_first_not_of(' ', at), line.size());
        if (at == line.size())
            break;
        // Example: "PRIVMSG #a :hi there" gives "#a" and "hi there"; a lone trailing ":" gives one
        // empty parameter.
        if (line[at] == ':') {
            parameters.emplace_back(line.substr(at + 1));
            break;
        }
        parameters.emplace_back(nextWord());
    }
    return parameters;
}

} // namespace parlox::irc
