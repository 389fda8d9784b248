#include "conversation/Emoticons.h"

#include "conversation/FormattingCodes.h"

namespace parlox::conversation {
namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool matchesAt(std::string_view text, std::size_t at, std::string_view pattern) {
    if (text.size() - at < pattern.size())
        return false;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (lowerAscii(text[at + i]) != lowerAscii(pattern[i]))
            return false;
    return true;
}

// One left-to-right pass; the replacement is never searched again. Linear in the text's length
// (the patterns are a few characters long).
void replaceAllIgnoringCase(std::string& text, std::string_view pattern,
                            std::string_view replacement) {
    std::size_t at = 0;
    while (at < text.size() && !matchesAt(text, at, pattern))
        ++at;
    if (at >= text.size())
        return;
    std::string result(text, 0, at);
    result.reserve(text.size() + text.size() / 2);
    while (at < text.size()) {
        if (matchesAt(text, at, pattern)) {
            result += replacement;
            at += pattern.size();
        } else {
            result += text[at++];
        }
    }
    text = std::move(result);
}

} // namespace

std::string_view emoticonTag(int number) {
    if (number < 1 || number > EmoticonCount)
        return {};
    return EmoticonTags[static_cast<std::size_t>(number - 1)];
}

std::vector<std::string_view> emoticonShorthands(int number) {
    std::vector<std::string_view> shorthands;
    std::string_view tag = emoticonTag(number);
    while (true) {
        std::size_t blank = tag.find(' ');
        std::string_view piece = tag.substr(0, blank);
        if (!piece.empty())
            shorthands.push_back(piece);
        if (blank == std::string_view::npos)
            break;
        tag.remove_prefix(blank + 1);
    }
    return shorthands;
}

std::string pictureMarker(int number) {
    return std::string(codes::MarkerStart) + std::to_string(number);
}

std::string withEmoticonMarkers(std::string_view line) {
    std::string text(line);
    for (int number = 1; number <= EmoticonCount; ++number) {
        const std::string marker = pictureMarker(number);
        for (std::string_view shorthand : emoticonShorthands(number))
            replaceAllIgnoringCase(text, shorthand, marker);
    }
    return text;
}

} // namespace parlox::conversation
