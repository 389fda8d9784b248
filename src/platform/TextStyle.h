#pragma once

#include "platform/Rgb.h"

#include <optional>

namespace parlox::platform {

// The look of one run of text in a rich text view.
struct TextStyle {
    std::optional<Rgb> foreground; // none: the view's default text colour
    std::optional<Rgb> background; // none: no highlight
    bool bold = false;
    bool underline = false;
    int pointSize = 0; // 0: the view's font size
    bool italic = false;
    bool monospace = false;
    // Foreground and background swapped; a colour left to the view swaps too (the view's text
    // colour becomes the highlight, its background colour the text's).
    bool reverse = false;
    bool strikethrough = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;

    // Text in one colour, as the view shows it otherwise: the look of the lines the program
    // writes about itself (connection texts in blue, failures in red).
    static TextStyle in(Rgb colour) {
        TextStyle style;
        style.foreground = colour;
        return style;
    }
    // The same, bold.
    static TextStyle boldIn(Rgb colour) {
        TextStyle style = in(colour);
        style.bold = true;
        return style;
    }
};

} // namespace parlox::platform
