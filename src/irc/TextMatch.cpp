/*
 * Case-insensitive search and replacement over raw bytes, in which only A-Z fold to a-z; every
 * other byte, UTF-8 included, compares as it is. The search and replace routines share one
 * comparison, sameLetter, so they agree on what counts as equal.
 */
#include "irc/TextMatch.h"

#include <algorithm>

namespace parlox::irc {

namespace {

// ASCII lowering inline: this runs for every byte of every line shown (emoticon markers), where
// a call into the C library per byte dominated the cost of a busy channel.
constexpr char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool sameLetter(char a, char b) {
    return lowerAscii(a) == lowerAscii(b);
}

} // namespace

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), lowerAscii);
    return result;
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), sameLetter) !=
           text.end();
}

void replaceAllIgnoringCase(std::string& text, std::string_view part,
                            std::string_view replacement) {
    if (part.empty())
        return;
    // The first byte is compared before the length and the rest, so most positions that do not
    // match cost one comparison.
    const char first = lowerAscii(part[0]);
    auto matchesAt = [&](std::size_t i) {
        return lowerAscii(text[i]) == first && text.size() - i >= part.size() &&
               std::equal(part.begin() + 1, part.end(), text.begin() + static_cast<long>(i) + 1,
                          sameLetter);
    };
    std::size_t i = 0;
    // The scan for a first match copies nothing; only a hit starts the new string, seeded with the
    // bytes before it.
    while (i < text.size() && !matchesAt(i))
        ++i;
    if (i >= text.size())
        return;
    std::string result(text, 0, i);
    result.reserve(text.size() + text.size() / 2);
    while (i < text.size()) {
        if (matchesAt(i)) {
            result += replacement;
            // Jumping past the whole match keeps matches from overlapping and keeps the
            // replacement out of the search.
            i += part.size();
        } else {
            result += text[i++];
        }
    }
    text = std::move(result);
}

std::string withoutActionMarks(std::string_view text) {
    constexpr std::string_view Marker = "\x01"
                                        "action";
    std::string marksGone(text);
    const std::string lower = lowered(text);
    // The lowered copy has the same byte positions as the text, so the position found there erases
    // the marker from the original; only the first marker is erased.
    if (std::size_t at = lower.find(Marker); at != std::string::npos)
        marksGone.erase(at, Marker.size());
    std::erase(marksGone, '\x01');
    return marksGone;
}

} // namespace parlox::irc
