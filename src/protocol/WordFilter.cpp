/*
 * Replaces each listed word, in any letter case and also inside longer words, with a fixed marker,
 * applying the list in order to the same text.
 */
#include "protocol/WordFilter.h"

#include "protocol/TextMatch.h"

#include <array>
#include <string_view>

namespace parlox::protocol {

namespace {

constexpr std::array<std::string_view, 10> FilteredWords = {
    "fuck", "asshole", "dick", "dickhead", "vagina", "pussy", "masturbation", "", "cyber", ""};
constexpr std::string_view Replacement = "*Filtered*";

} // namespace

std::string netclean(const std::string& text) {
    std::string result = text;
    for (std::string_view word : FilteredWords)
        replaceAllIgnoringCase(result, word, Replacement);
    return result;
}

} // namespace parlox::protocol
