/*
 * Turns server replies into one-line sentences. readableReply picks the sentence by command and
 * builds it from fixed parameter positions, with param(1) as the subject nick. Any three-digit 4xx
 * or 5xx numeric not handled earlier becomes an error sentence. Idle and sign-on fields go through
 * wholeNumber, so a field that is not plain digits is left out of the sentence without causing a
 * failure.
 */
#include "session/ReadableReplies.h"

#include <ctime>

namespace parlox::session {

namespace {

// The parameters between the user's own nick and the last one, then the last: "#x: No such
// channel".
std::string errorText(const irc::Message& line) {
    std::string text;
    // Index 0, the user's nick, is skipped. For example, params {"me","#x","No such channel"} give
    // "#x", then "#x: No such channel"; with two params or fewer, only the last one is returned.
    for (std::size_t i = 1; i + 1 < line.params.size(); ++i)
        text += (text.empty() ? "" : " ") + line.params[i];
    const std::string last = line.params.size() > 1 ? line.params.back() : std::string();
    return text.empty() ? last : text + ": " + last;
}

std::string idleText(const irc::Message& line) {
    const std::string& nick = line.param(1);
    std::string text = nick;
    if (std::optional<std::int64_t> idle = wholeNumber(line.param(2)))
        text += " has been idle " + durationText(*idle);
    if (std::optional<std::int64_t> signOn = wholeNumber(line.param(3)))
        text += (text == nick ? " signed on " : ", signed on ") + dateText(*signOn);
    return text;
}

} // namespace

std::optional<std::int64_t> wholeNumber(const std::string& text) {
    // The 18-digit cap keeps every accepted text below the int64 maximum, so stoll cannot
    // overflow; a sign, blank or other character is rejected.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

std::string durationText(std::int64_t seconds) {
    struct Unit {
        std::int64_t seconds;
        const char* name;
    };
    static constexpr Unit Units[] = {{86400, "d"}, {3600, "h"}, {60, "min"}, {1, "s"}};
    // Zero and negative durations both read "0 s".
    if (seconds <= 0)
        return "0 s";
    std::string text;
    int shown = 0;
    // At most two units are shown, counting from the first nonzero one. For 90061 s, that is "1
    // d", then "1 h", and the minutes and seconds are dropped. A zero unit after the first still
    // counts, so 86430 s gives just "1 d".
    for (const Unit& unit : Units) {
        const std::int64_t count = seconds / unit.seconds;
        if (count == 0 && shown == 0)
            continue;
        if (count > 0)
            text += (text.empty() ? "" : " ") + std::to_string(count) + " " + unit.name;
        seconds %= unit.seconds;
        if (++shown == 2)
            break;
    }
    return text;
}

std::string dateText(std::int64_t seconds) {
    const std::time_t moment = static_cast<std::time_t>(seconds);
    std::tm local{};
    // A moment that cannot be turned into local time is shown as the raw number.
    if (!localtime_r(&moment, &local))
        return std::to_string(seconds);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &local);
    return std::string(text, length);
}

std::optional<ReadableReply> readableReply(const irc::Message& line) {
    const std::string& command = line.command;
    const std::string& nick = line.param(1);
    // With no parameters, the command itself stands in as the last text.
    const std::string& last = line.params.empty() ? line.command : line.params.back();
    if (command == "INVITE")
        return ReadableReply{line.nick + " invites you to " + line.param(1)};
    if (command == "311")
        return ReadableReply{nick + " is " + line.param(2) + "@" + line.param(3) + " (" + last +
                             ")"};
    if (command == "312")
        return ReadableReply{nick + " is on " + line.param(2) + " (" + last + ")"};
    if (command == "319")
        return ReadableReply{nick + " is on " + last};
    if (command == "317")
        return ReadableReply{idleText(line)};
    if (command == "301")
        return ReadableReply{nick + " is away: " + last};
    if (command == "330")
        return ReadableReply{nick + " " + last + " " + line.param(2)};
    if (command == "313" || command == "320" || command == "671" || command == "338" ||
        command == "378")
        return ReadableReply{nick + " " + last};
    if (command == "331")
        return ReadableReply{line.param(1) + ": " + last};
    if (command == "318" || command == "305" || command == "306")
        return ReadableReply{last};
    if (command == "341")
        return ReadableReply{"Inviting " + nick + " to " + line.param(2)};
    // Errors about a command: 400 to 599.
    if (command.size() == 3 && (command[0] == '4' || command[0] == '5') &&
        command.find_first_not_of("0123456789") == std::string::npos)
        return ReadableReply{errorText(line), true};
    // Any other command gets no sentence.
    return std::nullopt;
}

} // namespace parlox::session
