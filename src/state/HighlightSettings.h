#pragma once

#include <string>
#include <vector>

namespace parlox::state {

// Messages that name the user: his nick, or one of his highlight words.
struct HighlightSettings {
    bool notify = true;             // a desktop notification when one comes while he looks away
    std::string wordsText;          // the highlight words as written on the Options page
    std::vector<std::string> words; // the same, one word each
};

} // namespace parlox::state
