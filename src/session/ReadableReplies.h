#pragma once

#include "irc/Message.h"

#include <cstdint>
#include <optional>
#include <string>

namespace parlox::session {

// The server's answers to what the user asked, as sentences the user reads in the window he
// looks at: WHOIS and its parts (idle time as a duration, sign-on as a date), away replies,
// invitations, and the errors about a command. Each reply also stays in the status window as
// the server sent it.
struct ReadableReply {
    std::string text; // without a line end
    bool error = false;
};

// The reply's sentence; nothing for a line that is not one of them.
std::optional<ReadableReply> readableReply(const irc::Message& line);

// A text of digits alone (at most 18) as its number; nothing for any other text.
std::optional<std::int64_t> wholeNumber(const std::string& text);

// A duration in seconds as the largest units: "2 d 3 h", "1 h 5 min", "4 min 2 s", "9 s".
std::string durationText(std::int64_t seconds);

// A moment in seconds since 1970 as a local date and time ("Mon Dec 14 22:41:10 2026").
std::string dateText(std::int64_t seconds);

} // namespace parlox::session
