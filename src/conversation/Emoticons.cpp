/*
 * Reads the emoticon table: each picture's tag splits at single blanks into shorthands, the first
 * being the one typed. withEmoticonMarkers builds, on its first call, one replacer holding every
 * shorthand with its picture's marker, and reuses it for every line after.
 */
#include "conversation/Emoticons.h"

#include "conversation/FormattingCodes.h"
#include "conversation/ShorthandReplacer.h"

#include <utility>
#include <vector>

namespace parlox::conversation {

std::string_view emoticonTag(int number) {
    if (number < 1 || number > EmoticonCount)
        return {};
    return EmoticonTags[static_cast<std::size_t>(number - 1)];
}

std::vector<std::string_view> emoticonShorthands(int number) {
    std::vector<std::string_view> shorthands;
    std::string_view tag = emoticonTag(number);
    while (true) {
        // A double or trailing blank gives an empty piece, which is skipped; the last piece ends
        // at npos.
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
    std::string marker(codes::MarkerStart);
    // Only the last two digits are kept: 7 gives "//07", 15 gives "//15".
    marker += static_cast<char>('0' + number / 10 % 10);
    marker += static_cast<char>('0' + number % 10);
    return marker;
}

std::string_view firstShorthand(int number) {
    const std::string_view tag = emoticonTag(number);
    // With no blank the whole tag is taken; an empty tag gives an empty shorthand.
    return tag.substr(0, tag.find(' '));
}

std::string withEmoticonMarkers(std::string_view line) {
    // Every shorthand with its marker, in picture order, worked out once.
    static const ShorthandReplacer replacer = [] {
        std::vector<ShorthandReplacer::Replacement> all;
        // The order of this list, picture by picture in tag order, is what makes earlier pictures
        // win.
        for (int number = 1; number <= EmoticonCount; ++number)
            for (std::string_view shorthand : emoticonShorthands(number))
                all.push_back({shorthand, pictureMarker(number)});
        return ShorthandReplacer(std::move(all));
    }();
    return replacer.replace(line);
}

} // namespace parlox::conversation
