#pragma once

#include "platform/ConversationLines.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlox::platform {

// A place in the text of a ConversationLines: a piece number and a byte offset in that piece's
// text (pictures take no bytes).
struct TextPlace {
    std::uint64_t piece = 0;
    std::size_t byte = 0;
    friend auto operator<=>(const TextPlace&, const TextPlace&) = default;
};

// One occurrence of the text searched for: from `start` up to `end` (exclusive). A hit lies in
// one line but may span the pieces of a long line: then `end` is in a later piece than `start`.
// `start` is never at the end of a piece (it is then at the start of the next one) and `end`
// never at the start of one (it is then at the end of the one before).
struct SearchHit {
    TextPlace start;
    TextPlace end;
    friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

// Finds a text in the lines of a conversation view, ignoring case, within one line at a time
// (across the pieces of a long line, never across lines; pictures are left out).
//
// Case is folded by a simple lower mapping of each character that keeps its UTF-8 length, so
// that a line is folded into a buffer with the same byte offsets: ASCII, Latin-1, Latin
// Extended-A, Greek (final sigma as sigma) and Cyrillic. Other characters match only
// themselves; so do the few whose lower case is written in another number of bytes (such as
// the dotted capital I, U+0130).
//
// Searching folds each line into one buffer kept between lines, so a search over 100,000 lines
// allocates nothing per line. Both directions wrap around at the ends of the text and say so.
class ConversationSearch {
public:
    struct Found {
        SearchHit hit;
        bool wrapped = false; // the search went past one end of the text and on from the other
    };
    // How many hits the text holds, and how many of them start before a given place.
    struct Tally {
        std::size_t total = 0;
        std::size_t before = 0;
    };

    // The text to find, UTF-8. An empty text finds nothing.
    explicit ConversationSearch(std::string_view text);

    bool empty() const { return m_query.empty(); }

    // The first hit starting after `after`; past the end, the first hit of the text.
    std::optional<Found> next(const ConversationLines& lines, TextPlace after);
    // The last hit starting before `before`; past the start, the last hit of the text.
    std::optional<Found> previous(const ConversationLines& lines, TextPlace before);
    // Counts every hit, and those starting before `place`.
    Tally count(const ConversationLines& lines, TextPlace place);

    // `utf8` with every character folded to the case searches compare in; the same length.
    static std::string folded(std::string_view utf8);

private:
    // Folds the line whose first piece is `first` into m_line; returns the number of the piece
    // after it.
    std::uint64_t loadLine(const ConversationLines& lines, std::uint64_t first);
    // The first piece of the line that holds piece `number`.
    static std::uint64_t lineStart(const ConversationLines& lines, std::uint64_t number);
    // A byte offset in m_line as a place in its pieces.
    TextPlace startPlace(std::size_t offset) const;
    TextPlace endPlace(std::size_t offset) const;
    SearchHit hitAt(std::size_t offset) const;
    // The offset in m_line of the last hit starting before `limit` and before `before`, and of
    // its last hit; npos when there is none.
    std::size_t lastHitBefore(std::size_t limit, TextPlace before) const;
    std::size_t lastHit() const;
    // The offset in m_line of `place`, which lies in the line loaded, or past its end.
    std::size_t offsetOf(TextPlace place) const;

    std::string m_query;                // folded
    std::string m_line;                 // the line loaded, folded
    std::uint64_t m_lineFirst = 0;      // its first piece
    std::vector<std::size_t> m_pieceStarts; // offsets in m_line where its pieces start
};

} // namespace parlox::platform
