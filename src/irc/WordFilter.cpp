/*
 * Runs each listed word in turn through replaceAllIgnoringCase on one copy of the text, so each
 * later word is matched against the text the earlier ones left.
 */
#include "irc/WordFilter.h"

#include "irc/TextMatch.h"

#include <array>
#include <string_view>

namespace parlox::irc {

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

} // namespace parlox::irc
