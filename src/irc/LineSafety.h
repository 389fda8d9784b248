#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace parlox::irc {

// Bytes of a line that servers take, without its CR LF (512 with it); some close the connection
// of a client that sends a longer one.
inline constexpr std::size_t MaxLineBytes = 510;

// Removes CR, LF and NUL, so that text from a nick, a file name or the user's typing can never
// end a line early or start a second command.
std::string withoutLineBreaks(std::string_view text);

// The lines of a text (a pasted one may hold several), cut at CR and LF, without NUL and
// without empty lines.
std::vector<std::string> linesOf(std::string_view text);

// The lines of a text joined by single blanks: one line, whatever was pasted.
std::string joinedLines(std::string_view text);

// The text cut into pieces of at most maxBytes bytes each (at least one piece, the empty text
// giving one empty piece). A piece ends after the last blank that fits when there is one in its
// second half, else after the last whole UTF-8 character that fits; nothing is left out.
std::vector<std::string> piecesWithin(std::string_view text, std::size_t maxBytes);

} // namespace parlox::irc
