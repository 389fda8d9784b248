#include "platform/ConversationSearch.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace parlox::platform {

namespace {

// The lower case of a character of two UTF-8 bytes (U+0080 to U+07FF), always within that
// range, so the folded character keeps its length.
char32_t lowerTwoByte(char32_t c) {
    const auto evenUp = [c] { return (c % 2 == 0) ? c + 1 : c; };
    const auto oddUp = [c] { return (c % 2 == 1) ? c + 1 : c; };
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20; // Latin-1 capitals
    if (c >= 0x100 && c <= 0x137)
        return c == 0x130 ? c : evenUp(); // the dotted capital I lowers to one byte
    if (c >= 0x139 && c <= 0x148)
        return oddUp();
    if (c >= 0x14A && c <= 0x177)
        return evenUp();
    if (c == 0x178)
        return 0xFF;
    if (c >= 0x179 && c <= 0x17E)
        return oddUp();
    // Greek: accented capitals, the capitals, and final sigma as sigma.
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 0x25;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 0x3F;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 0x20;
    if (c == 0x3C2)
        return 0x3C3;
    // Cyrillic.
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
        return evenUp();
    if (c >= 0x4C1 && c <= 0x4CE)
        return oddUp();
    // Armenian.
    if (c >= 0x531 && c <= 0x556)
        return c + 0x30;
    return c;
}

constexpr std::array<unsigned char, 128> AsciiLower = [] {
    std::array<unsigned char, 128> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<unsigned char>(i >= 'A' && i <= 'Z' ? i + 32 : i);
    return table;
}();

// Lowers the ASCII capitals among 8 ASCII bytes at once (each byte below 0x80).
std::uint64_t lowerAscii8(std::uint64_t bytes) {
    constexpr std::uint64_t Ones = 0x0101010101010101ull;
    constexpr std::uint64_t High = 0x8080808080808080ull;
    const std::uint64_t fromA = bytes + (0x80 - 'A') * Ones;    // high bit: byte >= 'A'
    const std::uint64_t pastZ = bytes + (0x80 - 'Z' - 1) * Ones; // high bit: byte > 'Z'
    return bytes | (((fromA & ~pastZ) & High) >> 2);            // 0x80 >> 2 is 0x20
}

// Folds `text` in place: every byte keeps its offset.
void foldInPlace(char* text, std::size_t size) {
    constexpr std::uint64_t High = 0x8080808080808080ull;
    for (std::size_t i = 0; i < size; ++i) {
        // Runs of ASCII, the bulk of most lines, eight bytes at a time.
        while (i + 8 <= size) {
            std::uint64_t bytes;
            std::memcpy(&bytes, text + i, 8);
            if (bytes & High)
                break;
            bytes = lowerAscii8(bytes);
            std::memcpy(text + i, &bytes, 8);
            i += 8;
        }
        if (i == size)
            break;
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            text[i] = static_cast<char>(AsciiLower[byte]);
            continue;
        }
        // A two-byte sequence; anything else (longer sequences, bytes that are not UTF-8)
        // stays as it is.
        if (byte < 0xC2 || byte > 0xDF || i + 1 == size)
            continue;
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if ((next & 0xC0) != 0x80)
            continue;
        const char32_t lower = lowerTwoByte(((byte & 0x1Fu) << 6) | (next & 0x3Fu));
        text[i] = static_cast<char>(0xC0 | (lower >> 6));
        text[i + 1] = static_cast<char>(0x80 | (lower & 0x3F));
        ++i;
    }
}

} // namespace

ConversationSearch::ConversationSearch(std::string_view text) : m_query(folded(text)) {}

std::string ConversationSearch::folded(std::string_view utf8) {
    std::string text(utf8);
    foldInPlace(text.data(), text.size());
    return text;
}

std::uint64_t ConversationSearch::lineStart(const ConversationLines& lines,
                                            std::uint64_t number) {
    while (number > lines.firstNumber() && lines.line(number).continued)
        --number;
    return number;
}

std::uint64_t ConversationSearch::loadLine(const ConversationLines& lines, std::uint64_t first) {
    m_line.clear();
    m_pieceStarts.clear();
    m_lineFirst = first;
    std::uint64_t number = first;
    ConversationLines::Line piece = lines.line(number);
    for (;;) {
        m_pieceStarts.push_back(m_line.size());
        m_line.append(piece.text);
        if (++number > lines.lastNumber())
            break;
        piece = lines.line(number);
        if (!piece.continued)
            break;
    }
    foldInPlace(m_line.data(), m_line.size());
    return number;
}

TextPlace ConversationSearch::startPlace(std::size_t offset) const {
    // The last piece starting at or before the offset: a hit at a piece boundary starts in the
    // piece after it, past any empty (picture-only) pieces.
    const auto at = std::upper_bound(m_pieceStarts.begin(), m_pieceStarts.end(), offset) - 1;
    const auto index = static_cast<std::size_t>(at - m_pieceStarts.begin());
    return {m_lineFirst + index, offset - *at};
}

TextPlace ConversationSearch::endPlace(std::size_t offset) const {
    // The last piece starting before the offset: a hit ending at a boundary ends in the piece
    // before it.
    auto at = std::lower_bound(m_pieceStarts.begin(), m_pieceStarts.end(), offset);
    if (at != m_pieceStarts.begin())
        --at;
    const auto index = static_cast<std::size_t>(at - m_pieceStarts.begin());
    return {m_lineFirst + index, offset - *at};
}

SearchHit ConversationSearch::hitAt(std::size_t offset) const {
    return {startPlace(offset), endPlace(offset + m_query.size())};
}

std::size_t ConversationSearch::offsetOf(TextPlace place) const {
    if (place.piece < m_lineFirst)
        return 0;
    const std::size_t index = place.piece - m_lineFirst;
    if (index >= m_pieceStarts.size())
        return m_line.size();
    const std::size_t end =
        index + 1 < m_pieceStarts.size() ? m_pieceStarts[index + 1] : m_line.size();
    return std::min(m_pieceStarts[index] + std::min(place.byte, end - m_pieceStarts[index]), end);
}

std::size_t ConversationSearch::lastHitBefore(std::size_t limit, TextPlace before) const {
    // Forward, as find looks for the first byte with memchr; rfind compares at every offset.
    std::size_t last = std::string::npos;
    for (std::size_t at = m_line.find(m_query); at != std::string::npos && at < limit;
         at = m_line.find(m_query, at + 1))
        if (startPlace(at) < before)
            last = at;
    return last;
}

std::size_t ConversationSearch::lastHit() const {
    std::size_t last = std::string::npos;
    for (std::size_t at = m_line.find(m_query); at != std::string::npos;
         at = m_line.find(m_query, at + 1))
        last = at;
    return last;
}

std::optional<ConversationSearch::Found> ConversationSearch::next(const ConversationLines& lines,
                                                                  TextPlace after) {
    if (m_query.empty())
        return std::nullopt;
    const std::uint64_t first = lines.firstNumber();
    const std::uint64_t last = lines.lastNumber();
    // The line `after` is in, searched from `after` on; a place before the text kept starts
    // before its first line.
    std::uint64_t start = first;
    std::uint64_t line = first;
    if (after.piece >= first) {
        start = line = lineStart(lines, std::min(after.piece, last));
        line = loadLine(lines, start);
        for (std::size_t at = m_line.find(m_query, offsetOf(after)); at != std::string::npos;
             at = m_line.find(m_query, at + 1))
            if (startPlace(at) > after)
                return Found{hitAt(at), false};
    }
    while (line <= last) {
        const std::uint64_t begin = line;
        line = loadLine(lines, begin);
        if (const std::size_t at = m_line.find(m_query); at != std::string::npos)
            return Found{hitAt(at), false};
    }
    if (after.piece < first)
        return std::nullopt;
    // On from the start of the text, up to the line searched first (whose hits all lie at or
    // before `after` now).
    for (line = first; line <= start;) {
        line = loadLine(lines, line);
        if (const std::size_t at = m_line.find(m_query); at != std::string::npos)
            return Found{hitAt(at), true};
    }
    return std::nullopt;
}

std::optional<ConversationSearch::Found>
ConversationSearch::previous(const ConversationLines& lines, TextPlace before) {
    if (m_query.empty())
        return std::nullopt;
    const std::uint64_t first = lines.firstNumber();
    const std::uint64_t last = lines.lastNumber();
    // The line `before` is in, searched up to `before`; a place past the text kept starts
    // after its last line.
    std::uint64_t start = first;
    if (before.piece >= first) {
        start = lineStart(lines, std::min(before.piece, last));
        loadLine(lines, start);
        if (const std::size_t at = lastHitBefore(offsetOf(before) + 1, before);
            at != std::string::npos)
            return Found{hitAt(at), false};
        for (std::uint64_t line = start; line > first;) {
            line = lineStart(lines, line - 1);
            loadLine(lines, line);
            if (const std::size_t at = lastHit(); at != std::string::npos)
                return Found{hitAt(at), false};
        }
    }
    // On from the end of the text, down to the line searched first (whose hits all lie at or
    // after `before` now).
    for (std::uint64_t line = lineStart(lines, last);; line = lineStart(lines, line - 1)) {
        loadLine(lines, line);
        if (const std::size_t at = lastHit(); at != std::string::npos)
            return Found{hitAt(at), true};
        if (line <= start)
            break;
    }
    return std::nullopt;
}

ConversationSearch::Tally ConversationSearch::count(const ConversationLines& lines,
                                                    TextPlace place) {
    Tally tally;
    if (m_query.empty())
        return tally;
    for (std::uint64_t line = lines.firstNumber(); line <= lines.lastNumber();) {
        line = loadLine(lines, line);
        for (std::size_t at = m_line.find(m_query); at != std::string::npos;
             at = m_line.find(m_query, at + 1)) {
            ++tally.total;
            if (startPlace(at) < place)
                ++tally.before;
        }
    }
    return tally;
}

} // namespace parlox::platform
