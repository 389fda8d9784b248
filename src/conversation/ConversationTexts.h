#pragma once

// The texts the conversation windows write for what the user sends.
namespace parlox::conversation::texts {

inline constexpr const char* PrivmsgCommand = "PRIVMSG ";
// The connection went: "DisconnectedBecause" REASON ")".
inline constexpr const char* DisconnectedBecause = "Disconnected (";
// Text typed while there is no connection, which stays in the input line.
inline constexpr const char* NotConnected = "Not connected";
inline constexpr const char* TextSeparator = " :";
// An action: character 1, "ACTION ", the text, character 1.
inline constexpr const char* ActionStart = "\x01"
                                           "ACTION ";
inline constexpr const char* ActionEnd = "\x01";
// The echo of the user's own action: the nick, the arrow, then the text in colour 13.
inline constexpr const char* OwnActionArrow = "--->\x03"
                                              "13";
// What a line typed as an action begins with.
inline constexpr const char* ActionMark = "/me";

// The start of the line that lists a channel's members.
inline constexpr const char* UsersHeader = "Users: ";

} // namespace parlox::conversation::texts
