#pragma once

#include "platform/Rgb.h"

#include <array>
#include <optional>

namespace parlox::conversation {

// The colours of the colour code and of the windows' colour boxes, numbered from 1.
inline constexpr std::array<platform::Rgb, 15> Palette = {{
    {0, 0, 0},       // 1 black
    {0, 0, 255},     // 2 blue
    {20, 100, 0},    // 3 green
    {255, 0, 0},     // 4 red
    {128, 0, 0},     // 5 brown
    {128, 0, 128},   // 6 purple
    {255, 90, 0},    // 7 orange
    {255, 230, 128}, // 8 yellow
    {0, 255, 0},     // 9 lime
    {0, 128, 128},   // 10 teal
    {0, 255, 255},   // 11 aqua
    {0, 0, 255},     // 12 blue (the same as 2)
    {255, 0, 255},   // 13 pink
    {128, 128, 128}, // 14 gray
    {192, 192, 192}, // 15 silver
}};

// The colours other clients send as 16 to 98 (the extended palette most clients share).
extern const std::array<platform::Rgb, 83> ExtendedPalette;

inline constexpr platform::Rgb White{255, 255, 255};

// The colour a colour code's number names: 1 to 15 from the palette above, 0 white (as every
// client sends it: "0,1" is white on black), 16 to 98 from the extended palette. None for 99,
// which clients send for "the default", and for numbers beyond, which means the view's default
// text colour (foreground) or no highlight (background).
std::optional<platform::Rgb> paletteColor(int number);

} // namespace parlox::conversation
