#include "conversation/ConversationLogNames.h"

#include "irc/IrcNames.h"
#include "platform/TextDecoding.h"

#include <cstdint>

namespace parlox::conversation {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

void appendEscaped(std::string& name, unsigned char byte) {
    name += '%';
    name += HexDigits[byte >> 4];
    name += HexDigits[byte & 0xF];
}

bool escaped(unsigned char byte, bool first, bool utf8) {
    return byte < 0x20 || byte == 0x7F || byte == '/' || byte == '%' || (first && byte == '.') ||
           (byte >= 0x80 && !utf8);
}

// 64-bit FNV-1a: small and steady across runs and machines, which a log's name must be.
std::uint64_t nameHash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    }
    return hash;
}

// Where the name may be cut at or before `limit`: not inside an escape nor inside a UTF-8
// sequence.
std::size_t cutPlace(const std::string& name, std::size_t limit) {
    std::size_t cut = limit;
    if (cut >= 1 && name[cut - 1] == '%')
        cut -= 1;
    else if (cut >= 2 && name[cut - 2] == '%')
        cut -= 2;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

} // namespace

std::string logFileName(std::string_view name) {
    if (name.empty())
        return "%";
    const std::string lowered = irc::ircLowered(name);
    const bool utf8 = platform::isValidUtf8(lowered);
    std::string safe;
    safe.reserve(lowered.size());
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        const auto byte = static_cast<unsigned char>(lowered[i]);
        if (escaped(byte, i == 0, utf8))
            appendEscaped(safe, byte);
        else
            safe += static_cast<char>(byte);
    }
    if (safe.size() <= LogNameLimit)
        return safe;
    // "%~" and 16 hex digits follow the part kept.
    constexpr std::size_t HashLength = 18;
    safe.resize(cutPlace(safe, LogNameLimit - HashLength));
    safe += "%~";
    const std::uint64_t hash = nameHash(lowered);
    for (int shift = 60; shift >= 0; shift -= 4)
        safe += HexDigits[(hash >> shift) & 0xF];
    return safe;
}

} // namespace parlox::conversation
