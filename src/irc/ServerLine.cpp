#include "irc/ServerLine.h"

#include "irc/MessageParts.h"

namespace parlox::irc {

ServerLine::ServerLine(const std::string& line) : text(line), words(getwords(line)) {
    if (words.size() >= 3) {
        command = words[1];
        target = words[2];
    } else if (words.size() == 2 && words[0].starts_with(':')) {
        // A sender and a command without parameters, as a QUIT without a message is sent. A
        // numeric reply always has parameters: without them it stays unrecognised.
        std::string word = words[1].substr(0, words[1].find_first_of("\r\n"));
        if (word.find_first_not_of("0123456789") != std::string::npos)
            command = word;
    }
}

} // namespace parlox::irc
