#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace parlox::platform {

// A text to be shown where only its beginning can be seen (a list entry): at most `maxBytes`
// of its first bytes, never cutting a UTF-8 character in two, decoded as toDisplayUtf8 does
// and followed by "…" when cut. Whatever the length of the text, the work stays bounded.
std::string boundedDisplayUtf8(std::string_view bytes, std::size_t maxBytes);

// A text to be shown whole in a small place (a name in a prompt or a line): at most `maxBytes`
// of its bytes, its beginning and its end joined by "…" when cut, never cutting a UTF-8
// character in two; each part decoded as toDisplayUtf8 does. The work stays bounded likewise.
std::string middleElidedDisplayUtf8(std::string_view bytes, std::size_t maxBytes);

} // namespace parlox::platform
