/*
 * Writes byte sizes, percentages and counts for the transfer windows. Sizes and percentages use
 * 128-bit integers, so a 64-bit count multiplied by 100 or by 10 to the power of decimals cannot
 * overflow, and halves round to even. The lost-connection and silence messages share one
 * received-of-size ending.
 */
#include "transfer/SizeTexts.h"

#include "transfer/SilenceWatch.h"
#include "transfer/TransferTexts.h"

#include <cstdio>

namespace parlox::transfer {

namespace {

// "1460 out of 5000 bytes received".
std::string receivedOfSize(std::uint64_t received, std::uint64_t size) {
    return std::to_string(received) + texts::OutOf + std::to_string(size) + texts::LostEnd;
}

__extension__ typedef unsigned __int128 Wide;

// numerator / denominator rounded to a whole number, halves to even.
Wide roundedQuotient(Wide numerator, Wide denominator) {
    Wide quotient = numerator / denominator;
    // Comparing twice the remainder with the denominator avoids fractions: 5000000 / 1024 gives
    // 4882 remainder 832, and 1664 > 1024 rounds it to 4883.
    Wide twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 == 1))
        ++quotient;
    return quotient;
}

std::string decimal(Wide value) {
    std::string digits;
    do {
        // The do-while writes "0" for a zero value.
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

} // namespace

DisplaySize displaySize(std::uint64_t bytes, int decimals) {
    DisplaySize size;
    std::uint64_t unit = 1024;
    // MB takes over from 1048576 bytes.
    if (bytes >= 1024u * 1024u) {
        unit = 1024u * 1024u;
        size.unit = "MB";
    }
    Wide scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    Wide scaled = roundedQuotient(Wide(bytes) * scale, unit);
    // Adding scale puts a leading 1 that substr drops, keeping leading zeros: 3050 with scale 1000
    // gives "050", trimmed to "05"; with 0 decimals the fraction is empty.
    std::string fraction = decimal(scaled % scale + scale).substr(1); // with its leading zeros
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    size.number = decimal(scaled / scale);
    if (!fraction.empty())
        size.number += "." + fraction;
    return size;
}

std::string promptSize(std::uint64_t bytes) {
    DisplaySize size = displaySize(bytes, 3);
    return size.number + " " + size.unit;
}

std::string windowSize(std::uint64_t bytes) {
    DisplaySize size = displaySize(bytes, 2);
    return size.number + size.unit;
}

std::string percentOf(std::uint64_t received, std::uint64_t announced) {
    if (announced == 0)
        return "100";
    return decimal(roundedQuotient(Wide(received) * 100, announced));
}

std::string singleText(std::uint64_t count) {
    float single = static_cast<float>(count);
    // Counts below 1e7 are under 2^24, so the float holds them exactly and all digits print.
    if (single < 1e7f)
        return std::to_string(static_cast<std::uint64_t>(single));
    char text[32];
    std::snprintf(text, sizeof text, "%.6E", static_cast<double>(single));
    std::string written = text;
    std::size_t exponent = written.find('E');
    std::string mantissa = written.substr(0, exponent);
    while (mantissa.back() == '0')
        mantissa.pop_back();
    if (mantissa.back() == '.')
        mantissa.pop_back();
    return mantissa + written.substr(exponent);
}

std::string connectionLostText(std::uint64_t received, std::uint64_t size) {
    return texts::ConnectionLost + receivedOfSize(received, size);
}

std::string silenceText(std::uint64_t received, std::uint64_t size) {
    return texts::NoDataFor + std::to_string(SilenceWatch::Minutes) + texts::NoDataMinutes +
           receivedOfSize(received, size);
}

} // namespace parlox::transfer
