#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace parlox::conversation {

inline constexpr int EmoticonCount = 20;

// The tag of each emoticon picture, numbered from 1: its shorthands separated by single
// blanks. The double blank in tag 3 and the trailing blank in tag 16 are part of the table
// (they give empty shorthands, which match nothing); picture 20 has no shorthand.
inline constexpr std::array<std::string_view, EmoticonCount> EmoticonTags = {
    ":) :-) (-: :^)",     // 1 smile
    ":( :-( (:-( :-c",    // 2 sad
    ":'(  :~~( :~(",      // 3 crying
    ";) ;-)",             // 4 wink
    ":P :-P :p :-p",      // 5 tongue out
    ":-)) :D :d :-d :-D", // 6 big grin
    ":@ :-@ :-II :-||",   // 7 angry
    ":S :s :-s :-S",      // 8 confused
    ":| :-| :-\\ %-)",    // 9 straight face
    "+o(",                // 10 sick
    "^-)",                // 11 nose in the air
    ":-< :< :[ :-{",      // 12 pouting
    "XD xd Xd xD",        // 13 laughing
    ":o :-o :O :-O",      // 14 surprised
    "8-]",                // 15 cool
    ":-ozzzZZ :oz ",      // 16 sleeping
    ":-e",                // 17 disappointed
    ":->",                // 18 sly grin
    ">:-)",               // 19 devil
    "",                   // 20 heart
};

// The tag of picture `number`; empty outside 1 to 20.
std::string_view emoticonTag(int number);

// The non-empty shorthands of picture `number` in tag order. The first is the one the
// emoticon picker types.
std::vector<std::string_view> emoticonShorthands(int number);

// The first shorthand of picture `number`, the one the emoticon picker types; empty for
// picture 20 and outside 1 to 20.
std::string_view firstShorthand(int number);

// "//" followed by the number in two decimal digits ("//01" to "//20"). A marker names its
// picture by two digits at most, so a digit written after it stays text.
std::string pictureMarker(int number);

// Replaces every shorthand in `line` by its picture's marker: picture by picture from 1 to 20,
// shorthand by shorthand in tag order, each one everywhere in the line (left to right, without
// overlaps) in the text the earlier ones left. Letter case is ignored and word boundaries do not
// matter, so earlier pictures win (":-))" gives the marker of picture 1 and a ")"). A digit
// after a shorthand stays a digit (":)5" gives "//015"). Takes time in proportion to the line's
// length.
std::string withEmoticonMarkers(std::string_view line);

} // namespace parlox::conversation
