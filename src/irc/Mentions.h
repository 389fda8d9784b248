#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace parlox::irc {

// Whether a message names the user: his nick, or one of his highlight words, as a whole word
// (not inside a longer nick or word), letters compared by IRC's case rules. Formatting codes and
// punctuation around the word do not hide it ("kim:", "@kim", "\x02kim\x02").
bool mentions(std::string_view text, std::string_view nick,
              const std::vector<std::string>& words = {});

// The highlight words as the user writes them in one line: split at blanks and commas, empty
// ones dropped.
std::vector<std::string> highlightWords(std::string_view line);

} // namespace parlox::irc
