#pragma once

#include <string_view>

namespace parlox::conversation::codes {

// The IRC formatting codes as clients send them. Bold, underline, italic, strikethrough,
// reverse and monospace each switch their effect on and off again; the colour code sets or,
// without digits, ends both colours; the reset code ends everything. Any other control
// character means nothing and is not shown.
inline constexpr char Bold = '\x02';     // Ctrl+B
inline constexpr char Color = '\x03';    // Ctrl+K: foreground digits, optional comma and background
inline constexpr char HexColor = '\x04'; // six hex digits, optional comma and six more
inline constexpr char Reset = '\x0f';    // Ctrl+O
inline constexpr char Monospace = '\x11';
inline constexpr char Reverse = '\x16'; // swaps foreground and background
inline constexpr char Italic = '\x1d';
inline constexpr char Strikethrough = '\x1e';
inline constexpr char Underline = '\x1f'; // Ctrl+U

// Whether the character is one of the codes above.
constexpr bool isFormattingCode(char c) {
    return c == Bold || c == Color || c == HexColor || c == Reset || c == Monospace ||
           c == Reverse || c == Italic || c == Strikethrough || c == Underline;
}

// Whether the text holds a formatting code or another control character that is not shown as
// it stands (anything below 32 but CR, LF and tab).
constexpr bool needsRendering(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 32 && c != '\r' && c != '\n' && c != '\t')
            return true;
    return false;
}

// Lines built from words start with this; the renderer drops it before anything else.
inline constexpr std::string_view LinePrefix = "\x03"
                                               "1 ";
// What ends every line the renderer writes.
inline constexpr std::string_view LineBreak = "\r\n";

// A picture travels inside the renderer as "//" and its number in decimal.
inline constexpr std::string_view MarkerStart = "//";

} // namespace parlox::conversation::codes
