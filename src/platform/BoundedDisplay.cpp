#include "platform/BoundedDisplay.h"

#include "platform/TextDecoding.h"

namespace parlox::platform {

namespace {

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Where a cut at `at` lands when it moves back to the start of the character it falls in; a
// UTF-8 character has at most three continuation bytes, so a longer run is not UTF-8 and is
// cut where it is.
std::size_t characterStart(std::string_view bytes, std::size_t at) {
    std::size_t start = at;
    while (start > 0 && at - start < 3 && isContinuation(bytes[start]))
        --start;
    return isContinuation(bytes[start]) ? at : start;
}

} // namespace

std::string boundedDisplayUtf8(std::string_view bytes, std::size_t maxBytes) {
    if (bytes.size() <= maxBytes)
        return toDisplayUtf8(bytes);
    return toDisplayUtf8(bytes.substr(0, characterStart(bytes, maxBytes))) + "\u2026";
}

std::string middleElidedDisplayUtf8(std::string_view bytes, std::size_t maxBytes) {
    if (bytes.size() <= maxBytes)
        return toDisplayUtf8(bytes);
    const std::size_t headEnd = characterStart(bytes, maxBytes - maxBytes / 2);
    // The end part starts at a character's start too: forward past the continuation bytes the
    // cut falls among (at most three; a longer run is cut where it is).
    const std::size_t cut = bytes.size() - maxBytes / 2;
    std::size_t tailStart = cut;
    while (tailStart < bytes.size() && tailStart - cut < 3 && isContinuation(bytes[tailStart]))
        ++tailStart;
    if (tailStart < bytes.size() && isContinuation(bytes[tailStart]))
        tailStart = cut;
    return toDisplayUtf8(bytes.substr(0, headEnd)) + "\u2026" +
           toDisplayUtf8(bytes.substr(tailStart));
}

} // namespace parlox::platform
