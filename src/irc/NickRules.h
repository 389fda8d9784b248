#pragma once

#include <string>
#include <string_view>

// What a nick and a user name may hold on IRC.
namespace parlox::irc {

// The longest nick offered to a server: today's networks allow 30 or more, older servers fewer;
// a server that allows fewer refuses the nick with reply 432, which the status window shows.
inline constexpr std::size_t MaxNickLength = 30;

// Why a nick cannot be carried by IRC (empty, a blank or control character, a leading digit,
// "-", "#", "&" or ":", one of ",*?!@." inside, longer than MaxNickLength); empty when it can.
std::string nickProblem(std::string_view nick);
// The same for the characters only (no length limit, and empty for an empty text): what a nick
// that others carry on a server may be, whatever its length.
std::string nickCharacterProblem(std::string_view nick);

// The user name of the registration's USER line: servers accept only letters, digits and a few
// signs there, and a nick may hold others ("we|rd[]^", "jörg"). The nick reduced to ASCII
// letters, digits and "-"; when nothing is left, the login name reduced the same way; when
// nothing is left of that either, "parlox". At most MaxUserNameLength characters.
std::string registrationUserName(std::string_view nick, std::string_view loginName);
inline constexpr std::size_t MaxUserNameLength = 9;

// The nick of retry `count` (from 1) from `base` when a server refuses one: the base itself,
// then the base followed by the count ("kim2", "kim3"). With a limit (0: none known), the base
// is cut so that the whole fits it, never inside a UTF-8 character, keeping at least its first
// byte.
std::string nickCandidate(std::string_view base, int count, std::size_t limit);

} // namespace parlox::irc
