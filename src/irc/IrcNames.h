#pragma once

#include <string>
#include <string_view>

// Channel names and nicks compared as IRC compares them: whole names, letters without regard
// to case, and "[", "]", "\" and "~" the same as "{", "}", "|" and "^" (they are the upper
// case of those in the Scandinavian alphabet IRC began with).
namespace parlox::irc {

// The name in lower case by IRC's rules: the key under which a name is looked up.
std::string ircLowered(std::string_view name);
// Whether two names are the same name by IRC's rules.
bool sameIrcName(std::string_view a, std::string_view b);
// Whether a name is a channel's: it begins with one of the channel prefixes servers use
// ("#", "&", "+", "!").
bool isChannelName(std::string_view name);

} // namespace parlox::irc
