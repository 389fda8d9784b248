#pragma once

#include <string>
#include <string_view>
#include <vector>

// The only ways the program takes a server line apart. Lines are bytes, CR LF included;
// positions count bytes.
namespace parlox::irc {

// The line split at every blank; two blanks give an empty word, CR LF stays on the last word.
std::vector<std::string> getwords(std::string_view line);
// Word `index` of the line, or empty when the line has fewer words.
std::string getword(std::string_view line, std::size_t index);

// The sender of a line: its prefix (":nick!user@host", ":nick@host", ":server" or ":nick") up
// to the first "!" or "@", or the whole prefix without either; empty for a line without one.
std::string getnick(std::string_view line);

// Everything between the second ":" (the first after the prefix) and the first CR; with fewer
// than two colons, the line up to the first CR. A line without CR is taken to its end.
std::string getmsg(std::string_view line);

// "#" and what follows the line's first "#" up to a CR, LF, blank or the end; empty without "#".
std::string getchannel(std::string_view line);

} // namespace parlox::irc
