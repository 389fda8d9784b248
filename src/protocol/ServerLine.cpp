/*
 * Splits a line into words; command and target come from words 1 and 2, only with at least three
 * words.
 */
#include "protocol/ServerLine.h"

#include "protocol/MessageParts.h"

namespace parlox::protocol {

ServerLine::ServerLine(const std::string& line) : text(line), words(getwords(line)) {
    if (words.size() >= 3) {
        command = words[1];
        target = words[2];
    }
}

} // namespace parlox::protocol
