/*
 * Turns stored setting texts into flags and whole numbers. Each helper first trims the whitespace
 * around the text, and gives none when the text does not fit.
 */
#include "state/StoredValues.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace parlox::state {

std::string trimmed(const std::string& text) {
    auto notBlank = [](unsigned char c) { return !std::isspace(c); };
    auto first = std::find_if(text.begin(), text.end(), notBlank);
    // base() of the reverse iterator points one past the last non-blank character.
    auto last = std::find_if(text.rbegin(), text.rend(), notBlank).base();
    // For an all-blank text, first is end and last is begin, so the result is empty.
    return first < last ? std::string(first, last) : std::string();
}

namespace {

// Any decimal number, fractions included, as a flag would take it.
std::optional<double> parseDecimal(const std::string& text) {
    std::string t = trimmed(text);
    if (t.empty())
        return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(t.c_str(), &end);
    // strtod must use up the whole trimmed text. Infinities and NaN are refused, including an
    // overflow such as "1e999".
    if (end != t.c_str() + t.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<bool> parseFlag(const std::string& text) {
    std::string t = trimmed(text);
    if (platform::equalsIgnoringAsciiCase(t, "true"))
        return true;
    if (platform::equalsIgnoringAsciiCase(t, "false"))
        return false;
    // " 0.0 " reads as false and "2.5" as true.
    if (auto value = parseDecimal(t))
        return *value != 0.0;
    return std::nullopt;
}

std::optional<long> parseNumber(const std::string& text) {
    std::string t = trimmed(text);
    long value = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars takes no leading '+', so "+5" is refused. A value beyond long's range gives an
    // error and reads as none.
    if (t.empty() || error != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return value;
}

} // namespace parlox::state
