#pragma once

#include <QIcon>

#include <vector>

namespace parlox::conversation {

// The nick list's small icons for icon numbers 1, 2 and 3: a plain member, a channel operator
// (with a gold "@" badge) and a voiced member (with a green "+" badge). 16 by 16 pixels.
std::vector<QIcon> nickListIcons();

} // namespace parlox::conversation
