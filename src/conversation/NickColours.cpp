#include "conversation/NickColours.h"

#include "irc/IrcNames.h"

#include <array>
#include <cstdint>

namespace parlox::conversation {

namespace {

constexpr std::array<platform::Rgb, 12> Colours{{
    {0, 0, 180},   {0, 128, 0},   {180, 0, 0},   {128, 0, 128}, {200, 90, 0},   {0, 128, 128},
    {100, 60, 0},  {0, 90, 200},  {160, 0, 90},  {70, 110, 0},  {90, 60, 170},  {0, 100, 70},
}};

} // namespace

platform::Rgb nickColour(std::string_view nick) {
    // FNV-1a over the nick in IRC's lower case: stable across runs and platforms.
    std::uint32_t hash = 2166136261u;
    for (char c : irc::ircLowered(nick)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return Colours[hash % Colours.size()];
}

} // namespace parlox::conversation
