/*
 * Parses the port part of a server list entry's port field. It takes the text before the first
 * "G", strips a leading "+" as the encrypted mark, and reads the rest as one port, or as a range
 * split at the first "-". Each port must be plain decimal digits from 1 to 65535; a missing or
 * empty field gives the default-ports value.
 */
#include "settings/PortField.h"

#include <algorithm>

namespace parlox::settings {

namespace {

// A port written as plain decimal digits, 1 to 65535; none for anything else.
std::optional<int> parsePort(std::string_view text) {
    // The five-digit cap keeps the sum below int overflow; "99999" gets past it and is refused by
    // the range check below.
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int port = 0;
    for (char c : text)
        port = port * 10 + (c - '0');
    if (port < 1 || port > PortField::MaxPort)
        return std::nullopt;
    return port;
}

} // namespace

std::string_view PortField::portText(std::string_view field) {
    return field.substr(0, field.find('G'));
}

std::optional<PortField> PortField::parse(const std::optional<std::string>& field) {
    if (!field)
        return PortField{};
    std::string_view text = portText(*field);
    // An entry added without a port ("GROUP" alone) is tried on the default ports.
    if (text.empty())
        return PortField{};
    const bool encrypted = text.starts_with('+');
    if (encrypted)
        text.remove_prefix(1);
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        std::optional<int> port = parsePort(text);
        if (!port)
            return std::nullopt;
        return PortField{Kind::Single, *port, *port, encrypted};
    }
    std::optional<int> low = parsePort(text.substr(0, dash));
    // A second dash lands in the high part and fails there, so "1-2-3" gives none.
    std::optional<int> high = parsePort(text.substr(dash + 1));
    if (!low || !high || *high < *low)
        return std::nullopt;
    return PortField{Kind::Range, *low, *high, encrypted};
}

} // namespace parlox::settings
