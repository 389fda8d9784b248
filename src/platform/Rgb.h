/*
 * A colour as red, green and blue bytes, each 0 to 255, compared member by member, with four named
 * colours.
 */
#pragma once

#include <cstdint>

namespace parlox::platform {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace colors {
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb Blue{0, 0, 255};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Magenta{255, 0, 255};
} // namespace colors

} // namespace parlox::platform
