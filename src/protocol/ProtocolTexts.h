/*
 * Holds the fixed captions, status messages and command prefixes the status window uses.
 */
#pragma once

// The texts the status window shows and the lines it sends.
namespace parlox::protocol::texts {

inline constexpr const char* StatusCaption = "Status Window";
inline constexpr const char* StatusTag = "Status";
inline constexpr const char* InputPrompt = "Parlox status window...";
inline constexpr const char* Welcome = "Welcome to Parlox version 1.4";
// These end in CR LF so each fills a line of its own.
inline constexpr const char* Connected = "Connected to IRC server\r\n";
inline constexpr const char* Disconnected = "Disconnected from server\r\n";
inline constexpr const char* ProductChannel = "#parlox";
inline constexpr const char* ProductChannelCaption = "Public Chat: #parlox";

// Each prefix ends in a blank so its argument is appended directly; the join prefix ends in a
// comma so more channel names follow.
inline constexpr const char* PassCommand = "pass ";
inline constexpr const char* NickCommand = "nick ";
inline constexpr const char* UserCommand = "user ";
inline constexpr const char* JoinCommand = "join #parlox,";
inline constexpr const char* IdentifyCommand = "nickserv identify ";

} // namespace parlox::protocol::texts
