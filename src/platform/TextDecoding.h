#pragma once

#include <string>
#include <string_view>

namespace parlox::platform {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// The bytes as UTF-8 for display: valid UTF-8 unchanged, anything else decoded as
// Windows-1252. The five bytes that code page leaves undefined (81, 8D, 8F, 90, 9D) become
// the code points of the same value, as the web's decoders do, so no byte is lost.
std::string toDisplayUtf8(std::string_view bytes);

} // namespace parlox::platform
