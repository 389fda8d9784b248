#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace parlox::irc {

// The parameters of a server line as IRC defines them: the words after the prefix and the
// command, apart from blanks; a parameter that begins with ":" is the last one and runs to the
// end of the line, blanks included, without its colon. The CR LF that ends the line is not
// part of them.
std::vector<std::string> lineParameters(std::string_view line);

} // namespace parlox::irc
