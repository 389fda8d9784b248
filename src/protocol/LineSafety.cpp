/*
 * Copies text with every CR, LF and NUL byte dropped, keeping all other bytes in order.
 */
#include "protocol/LineSafety.h"

namespace parlox::protocol {

std::string withoutLineBreaks(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\0')
            safe += c;
    return safe;
}

} // namespace parlox::protocol
