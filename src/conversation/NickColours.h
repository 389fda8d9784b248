#pragma once

#include "platform/Rgb.h"

#include <string_view>

namespace parlox::conversation {

// A colour of its own for each nick, the same in every window and every run: one of a dozen
// colours that read well on the view's white, picked by the nick (IRC case rules, so "Lee" and
// "lee" share it).
platform::Rgb nickColour(std::string_view nick);

} // namespace parlox::conversation
