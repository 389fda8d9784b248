#pragma once

#include <compare>
#include <cstdint>

namespace parlox::platform {

// A position in the text of a conversation view: a line number (a piece of a long line) and a
// UTF-16 offset in that line's shown text, where a picture is one character.
struct TextPoint {
    std::uint64_t line = 0;
    int pos = 0;
    friend auto operator<=>(const TextPoint&, const TextPoint&) = default;
};

} // namespace parlox::platform
