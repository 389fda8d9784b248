#pragma once

#include <string>
#include <string_view>

namespace parlox::protocol {

// Removes CR, LF and NUL, so that text from a nick, a file name or the user's typing can never
// end a line early or start a second command.
std::string withoutLineBreaks(std::string_view text);

} // namespace parlox::protocol
