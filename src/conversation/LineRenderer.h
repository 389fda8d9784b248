#pragma once

#include "platform/TextStyle.h"

#include <string>
#include <string_view>
#include <vector>

namespace parlox::conversation {

// Text runs in a rendered line are shown at this size, whatever the font size setting.
inline constexpr int LinePointSize = 12;

// Pictures shown in one line at most (as many as a 512-byte IRC line can hold). Markers beyond
// them are written as text: their picture's first shorthand (the marker itself for picture 20,
// which has none), so a line of thousands of shorthands costs the view text, not pictures.
inline constexpr int MaxPicturesPerLine = 256;

// One piece of a rendered line: a run of text bytes in one style, or a picture.
struct LineItem {
    std::string text; // empty for a picture
    int picture = 0;  // 1 to 20 for a picture, 0 for text
    platform::TextStyle style;
    friend bool operator==(const LineItem&, const LineItem&) = default;
};

// Renders one line that may hold formatting codes and emoticon shorthands into maximal runs of
// one style and pictures, ended by the line break as a run of its own in the default style.
// A leading colour code + "1" + blank is dropped first; a line that is then empty renders to
// nothing. Formatting codes are read as other clients send them (see FormattingCodes.h); other
// control characters, CR and LF among them, are not shown. Web addresses are shown as they
// stand, without pictures. Bytes are passed through as they are; the view decodes them for
// display. Takes time in proportion to the line's length.
std::vector<LineItem> renderLine(std::string_view line);

} // namespace parlox::conversation
