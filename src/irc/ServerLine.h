#pragma once

#include <string>
#include <vector>

namespace parlox::irc {

// One server line as the dispatcher sees it: the words, and the command and target, which
// are words 1 and 2 when the line has at least three words and empty otherwise. A line of a
// sender and a command alone (":kim!k@h QUIT") has that command, without its line end.
struct ServerLine {
    explicit ServerLine(const std::string& line);

    const std::string& text;
    std::vector<std::string> words;
    std::string command;
    std::string target;
};

} // namespace parlox::irc
