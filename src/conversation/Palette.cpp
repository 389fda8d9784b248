/*
 * Looks up a colour code's number 1 to 15 in Palette; other numbers give none.
 */
#include "conversation/Palette.h"

namespace parlox::conversation {

std::optional<platform::Rgb> paletteColor(int number) {
    if (number < 1 || number > static_cast<int>(Palette.size()))
        return std::nullopt;
    return Palette[static_cast<std::size_t>(number - 1)];
}

} // namespace parlox::conversation
