#pragma once

// The texts of the conversation logs: the lines the log files hold, and what the status window
// says when a log cannot be written; the scrollback kept for the next run.
namespace parlox::conversation::texts {

// The line that starts every session in a log file, before the local date and time.
inline constexpr const char* LogOpened = "--- Log opened ";
// Told once for a log that cannot be written, before the file's path; its logging stops.
inline constexpr const char* LogWriteFailed = "Cannot write the conversation log ";
inline constexpr const char* LogStopped = "; this conversation is no longer logged.\r\n";
// The logs' folder beneath the user's data folder, and the ending of every log file.
inline constexpr const char* LogsFolder = "Parlox/logs";
inline constexpr const char* LogFileEnding = ".log";
// The kept last lines of each conversation, beneath the user's data folder.
inline constexpr const char* ScrollbackFolder = "Parlox/scrollback";
// The line beneath a conversation's lines of the previous run.
inline constexpr const char* PreviousSessionMarker =
    "\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94 end of the previous session "
    "\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94\r\n";

} // namespace parlox::conversation::texts
