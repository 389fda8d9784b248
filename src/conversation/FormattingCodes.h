#pragma once

#include <string_view>

namespace parlox::conversation::codes {

// The IRC formatting codes the renderer understands. Every other control character (15, 22,
// 29 and the rest) is ordinary text.
inline constexpr char Bold = '\x02';  // Ctrl+B: bold on to the end of the line
inline constexpr char Color = '\x03'; // Ctrl+K: foreground digits, optional comma and background
inline constexpr char Underline = '\x1f'; // Ctrl+U: underline on to the end of the line

// Lines built from words start with this; the renderer drops it before anything else.
inline constexpr std::string_view LinePrefix = "\x03"
                                               "1 ";
// What ends every line the renderer writes.
inline constexpr std::string_view LineBreak = "\r\n";

// A picture travels inside the renderer as "//" and its number in decimal.
inline constexpr std::string_view MarkerStart = "//";

} // namespace parlox::conversation::codes
