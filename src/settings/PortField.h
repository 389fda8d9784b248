#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace parlox::settings {

// The ports a server is tried on, read from the port field of its list entry ("6667GROUP",
// "6660-6669GROUP"): what stands before the first "G" is a single port, or a range when it holds
// a "-" (the low port before the first "-", the high port after it). A "+" in front of the
// ports ("+6697GROUP", "+6697-6699GROUP") asks for an encrypted connection (TLS), as users
// write it for other clients; readers that know no "+" see a field they cannot use.
struct PortField {
    enum class Kind {
        Defaults, // no port field, or an empty one: the default ports
        Single,
        Range,
    };
    Kind kind = Kind::Defaults;
    int low = 0;  // the single port, or the first of the range
    int high = 0; // the last of the range (the single port again for a single port)
    bool encrypted = false; // "+" in front: TLS on every port of the field

    static constexpr int MaxPort = 65535;

    // None when the field names no usable port: a part that is not a plain decimal number
    // ("abc", "6665-6669,7000"), a port outside 1 to 65535, or a range whose high port is below
    // its low port.
    static std::optional<PortField> parse(const std::optional<std::string>& field);

    // The number of ports of a range.
    int count() const { return high - low + 1; }

    // The text that stands for the ports: what is before the first "G" of the field, its "+"
    // included.
    static std::string_view portText(std::string_view field);

    friend bool operator==(const PortField&, const PortField&) = default;
};

} // namespace parlox::settings
