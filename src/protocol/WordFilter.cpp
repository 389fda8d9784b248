#include "protocol/WordFilter.h"

#include <array>
#include <cctype>
#include <string_view>

namespace parlox::protocol {

namespace {

constexpr std::array<std::string_view, 10> FilteredWords = {
    "fuck", "asshole", "dick", "dickhead", "vagina", "pussy", "masturbation", "", "cyber", ""};
constexpr std::string_view Replacement = "*Filtered*";

bool matchesAt(const std::string& text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i])
            return false;
    return true;
}

} // namespace

std::string netclean(const std::string& text) {
    std::string result = text;
    for (std::string_view word : FilteredWords) {
        if (word.empty())
            continue;
        std::string replaced;
        std::size_t i = 0;
        while (i < result.size()) {
            if (matchesAt(result, i, word)) {
                replaced += Replacement;
                i += word.size();
            } else {
                replaced += result[i++];
            }
        }
        result.swap(replaced);
    }
    return result;
}

} // namespace parlox::protocol
