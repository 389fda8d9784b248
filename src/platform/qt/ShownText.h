#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

namespace parlox::platform {

// The most bytes of a caption or a panel text that are shown.
inline constexpr std::size_t MaxShownBytes = 256;

// A caption or panel text as shown: its first MaxShownBytes bytes decoded for display, with an
// ellipsis when cut (boundedDisplayUtf8), so that a very long name costs no more to lay out than
// a short one. The bytes themselves are kept whole by whoever shows them.
QString shownText(std::string_view bytes);

} // namespace parlox::platform
