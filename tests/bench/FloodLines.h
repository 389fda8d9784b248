#pragma once

// The channel messages the flood benchmarks send: one in five each plain, bold, coloured with
// backgrounds, with emoticon shorthands, and underlined with a web address, from 50 nicks.

#include <string>

namespace parlox::bench {

// Flood message `i` to `channel`, ending in CR LF.
inline std::string floodLine(int i, const std::string& channel = "#flood") {
    std::string nick = "user" + std::to_string(i % 50);
    std::string text;
    switch (i % 5) {
    case 0:
        text = "plain words in line " + std::to_string(i) + " of the flood, nothing special";
        break;
    case 1:
        text = "\x02"
               "bold start\x02 then the rest of message " +
               std::to_string(i);
        break;
    case 2:
        text = "\x03"
               "4,12red on blue\x03 back to normal \x03"
               "9green " +
               std::to_string(i);
        break;
    case 3:
        text = "smile :) grin :D wink ;) and text " + std::to_string(i);
        break;
    default:
        text = "\x1funderlined\x1f and a url http://example.com/" + std::to_string(i);
        break;
    }
    return ":" + nick + "!u@h PRIVMSG " + channel + " :" + text + "\r\n";
}

} // namespace parlox::bench
