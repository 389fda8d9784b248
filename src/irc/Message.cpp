/*
 * Takes a raw server line apart once into the fields handlers read: prefix parts, command,
 * parameters, blank-split words and the readable text. The accessors return a shared empty string
 * for an index or channel that is not there, so callers need no bounds checks.
 */
#include "irc/Message.h"

#include "irc/NickRules.h"

#include <algorithm>

namespace parlox::irc {

namespace {

const std::string Empty;

// The text the user reads (see Message::text).
std::string textOf(std::string_view line) {
    std::size_t first = line.find(':');
    // Example: ":n!u@h PRIVMSG #a :hi" gives "hi", the colon sought from the blank after the
    // prefix; with no colon found the whole line is the text.
    std::size_t from = first == 0 ? line.find(' ') : first + 1;
    std::size_t second = first == std::string_view::npos || from == std::string_view::npos
                             ? std::string_view::npos
                             : line.find(':', from);
    std::size_t start = second == std::string_view::npos ? 0 : second + 1;
    std::size_t cr = std::min(line.find('\r'), line.size());
    // A CR before where the text starts leaves no text.
    if (cr < start)
        return {};
    return std::string(line.substr(start, cr - start));
}

} // namespace

// Splits at each single blank without merging, so two blanks give an empty word; the empty text
// gives one empty word.
std::vector<std::string> getwords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        std::size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) {
            words.emplace_back(text.substr(start));
            return words;
        }
        words.emplace_back(text.substr(start, blank - start));
        start = blank + 1;
    }
}

Message::Message(std::string_view line) {
    while (line.ends_with('\n') || line.ends_with('\r'))
        line.remove_suffix(1);
    raw = line;
    text = textOf(line);
    words = getwords(line);

    std::size_t at = 0;
    // The word at `at` after any blanks; `at` moves past it.
    auto nextWord = [&] {
        at = std::min(line.find_first_not_of(' ', at), line.size());
        std::size_t end = std::min(line.find(' ', at), line.size());
        std::string_view word = line.substr(at, end - at);
        at = end;
        return word;
    };
    if (line.starts_with(':')) {
        std::string_view whole = nextWord().substr(1);
        std::string_view sender = whole.substr(0, whole.find_first_of("\r\n"));
        prefix = sender;
        std::size_t mark = sender.find_first_of("!@");
        nick = sender.substr(0, mark);
        if (mark != std::string_view::npos) {
            std::size_t atSign = sender.find('@', mark);
            // A nick@host prefix without '!' leaves the user empty.
            if (sender[mark] == '!')
                user = sender.substr(mark + 1, atSign == std::string_view::npos
                                                   ? std::string_view::npos
                                                   : atSign - mark - 1);
            if (atSign != std::string_view::npos)
                host = sender.substr(atSign + 1);
        }
    }
    command = nextWord();
    for (;;) {
        at = std::min(line.find_first_not_of(' ', at), line.size());
        if (at == line.size())
            break;
        if (line[at] == ':') {
            params.emplace_back(line.substr(at + 1));
            break;
        }
        params.emplace_back(nextWord());
    }
}

bool Message::fromPerson() const {
    // A server prefix has no user or host, so it fails here, as does a nick that
    // nickCharacterProblem reports on.
    return !nick.empty() && !user.empty() && !host.empty() && nickCharacterProblem(nick).empty();
}

const std::string& Message::param(std::size_t index) const {
    return index < params.size() ? params[index] : Empty;
}

const std::string& Message::word(std::size_t index) const {
    return index < words.size() ? words[index] : Empty;
}

// Only '#' and '&' count here, not '+' or '!'; the first such parameter wins.
const std::string& Message::channel() const {
    for (const std::string& parameter : params)
        if (parameter.starts_with('#') || parameter.starts_with('&'))
            return parameter;
    return Empty;
}

} // namespace parlox::irc
