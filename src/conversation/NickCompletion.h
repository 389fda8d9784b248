#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace parlox::conversation {

// Tab completing a nick in an input line. The word before the caret (from the last blank before
// it) is completed to the first nick that begins with it, letters and "[]\~" / "{}|^" compared
// by IRC's rules; a nick typed at the start of the line is followed by ": " (the way a line is
// addressed to someone), elsewhere by a blank, and the caret goes after that blank (a blank
// already after the caret serves). Tab again, with the line as the completion left it, puts
// the next of those nicks in its place, and after the last the first again. The matches go in
// alphabetical order of their IRC lower case, so the cycle does not depend on who is operator
// or voiced. Positions are byte offsets into the line's UTF-8 text.
class NickCompletion {
public:
    struct Line {
        std::string text;
        std::size_t caret = 0;
        friend bool operator==(const Line&, const Line&) = default;
    };

    // The line with the word before the caret completed, or the next match of the completion
    // in progress; none when the word is empty or no nick begins with it (then any completion
    // in progress ends).
    std::optional<Line> complete(const Line& line, const std::vector<std::string>& nicks);

private:
    // Whether `line` is what the last completion left: Tab then goes on to the next match.
    bool continues(const Line& line) const;
    // The line with the current match in place of the completed word, remembered as what the
    // completion left.
    Line completed();

    std::vector<std::string> m_matches; // of the completion in progress, in cycle order
    std::size_t m_current = 0;          // the match the line shows
    std::string m_before;               // the line before the completed word
    std::string m_after;                // the line after the caret it was completed at
    Line m_left;                        // the line as the last completion left it
};

} // namespace parlox::conversation
