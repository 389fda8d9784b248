#include "platform/BoundedDisplay.h"

#include "platform/TextDecoding.h"

namespace parlox::platform {

namespace {

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string boundedDisplayUtf8(std::string_view bytes, std::size_t maxBytes) {
    if (bytes.size() <= maxBytes)
        return toDisplayUtf8(bytes);
    // Back to the start of the character the cut falls in; a UTF-8 character has at most
    // three continuation bytes, so a longer run is not UTF-8 and is cut where it is.
    std::size_t end = maxBytes;
    while (end > 0 && maxBytes - end < 3 && isContinuation(bytes[end]))
        --end;
    if (isContinuation(bytes[end]))
        end = maxBytes;
    return toDisplayUtf8(bytes.substr(0, end)) + "\u2026";
}

} // namespace parlox::platform
