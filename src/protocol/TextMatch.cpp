/*
 * Compares and rewrites text byte by byte with ASCII letter case ignored through std::tolower.
 * replaceAllIgnoringCase does the rewriting, and withoutActionMarks uses it to strip a word after
 * removing marker bytes.
 */
#include "protocol/TextMatch.h"

#include <algorithm>
#include <cctype>

namespace parlox::protocol {

namespace {

bool sameLetter(char a, char b) {
    // Casting to unsigned char keeps bytes above 127 valid arguments for tolower.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

} // namespace

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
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
    auto matchesAt = [&](std::size_t i) {
        // The length check keeps the comparison inside the text.
        return text.size() - i >= part.size() &&
               std::equal(part.begin(), part.end(), text.begin() + static_cast<long>(i), sameLetter);
    };
    std::size_t i = 0;
    while (i < text.size() && !matchesAt(i))
        ++i;
    // With no match the text is left untouched and nothing new is built.
    if (i >= text.size())
        return;
    std::string result(text, 0, i);
    result.reserve(text.size() + text.size() / 2);
    // Matches never overlap: "aaaa" with "aa" replaced by "b" gives "bb".
    while (i < text.size()) {
        if (matchesAt(i)) {
            result += replacement;
            i += part.size();
        } else {
            result += text[i++];
        }
    }
    text = std::move(result);
}

std::string withoutActionMarks(std::string_view text) {
    std::string marksGone(text);
    std::erase(marksGone, '\x01');
    replaceAllIgnoringCase(marksGone, "ACTION", "");
    return marksGone;
}

} // namespace parlox::protocol
