/*
 * Converts between dotted IPv4 text and the decimal address number used in DCC offers. parseDotted
 * reads the dotted forms part by part, and dccnumber prints its 32 bits, or all ones when the text
 * is no address. dccAddressBits reads a signed or unsigned decimal into 32 bits, saturating long
 * digit runs, and dccaddress prints those bits as four decimal bytes.
 */
#include "transfer/DccAddress.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace parlox::transfer {

namespace {

bool isDigitOf(char c, int base) {
    if (base == 16)
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    // Decimal and octal digits are compared as characters; base 8 accepts only '0' to '7'.
    return c >= '0' && c < '0' + base;
}

int digitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    // Only reached for hexadecimal letters, since isDigitOf has already accepted the character.
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// The address as inet_addr reads it; none when the text is no address.
std::optional<std::uint32_t> parseDotted(std::string_view text) {
    std::uint64_t parts[4] = {};
    std::size_t count = 0;
    std::size_t i = 0;
    while (true) {
        if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        int base = 10;
        // A leading 0 switches the part to octal, and a following x or X switches it to
        // hexadecimal.
        if (text[i] == '0') {
            base = 8;
            ++i;
            if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
                base = 16;
                ++i;
            }
        }
        std::uint64_t value = 0;
        for (; i < text.size() && isDigitOf(text[i], base); ++i) {
            value = value * base + digitValue(text[i]);
            // Checking after each digit stops a long part before the 64-bit value can overflow.
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        parts[count++] = value;
        if (i < text.size() && text[i] == '.') {
            // A dot after a fourth part would begin a fifth part, which is refused.
            if (count == 4)
                return std::nullopt;
            ++i;
            continue;
        }
        break;
    }
    // Text may follow the address only after a blank.
    if (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    // Every part but the last is one byte; the last fills the bytes left.
    for (std::size_t p = 0; p + 1 < count; ++p)
        if (parts[p] > 0xFF)
            return std::nullopt;
    const std::uint64_t lastLimit[] = {0xFFFFFFFFu, 0xFFFFFFu, 0xFFFFu, 0xFFu};
    // "10.1" gives the parts 10 and 1. The last part may be up to 0xFFFFFF, and the result is
    // 10<<24 | 1 = 167772161, which is 10.0.0.1.
    if (parts[count - 1] > lastLimit[count - 1])
        return std::nullopt;
    std::uint64_t address = parts[count - 1];
    for (std::size_t p = 0; p + 1 < count; ++p)
        address |= parts[p] << (24 - 8 * p);
    return static_cast<std::uint32_t>(address);
}

} // namespace

std::string dccnumber(std::string_view dotted) {
    // A failure prints 4294967295, the same number as 255.255.255.255.
    return std::to_string(parseDotted(dotted).value_or(0xFFFFFFFFu));
}

std::optional<std::uint32_t> dccAddressBits(std::string_view number) {
    std::size_t i = 0;
    bool negative = false;
    if (i < number.size() && number[i] == '-') {
        negative = true;
        ++i;
    }
    // Anything past twelve digits is far outside the range; the value stays there.
    constexpr std::int64_t Beyond = 1'000'000'000'000;
    std::int64_t value = 0;
    for (; i < number.size() && std::isdigit(static_cast<unsigned char>(number[i])); ++i)
        value = value < Beyond ? value * 10 + (number[i] - '0') : Beyond;
    if (negative)
        value = -value;
    // "4294967295" becomes -1 here, the same as the text "-1"; both cast to 0xFFFFFFFF, which is
    // 255.255.255.255.
    if (value > 2147483647)
        value -= 4294967296;
    if (value < -2147483648LL || value > 2147483647)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::string dccaddress(std::string_view number) {
    const std::uint32_t bits = dccAddressBits(number).value_or(0);
    std::string dotted;
    // Shifts of 24, 16, 8 and 0 print the most significant byte first.
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (!dotted.empty())
            dotted += '.';
        dotted += std::to_string((bits >> shift) & 0xFF);
    }
    return dotted;
}

} // namespace parlox::transfer
