#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The DCC address number: an IPv4 address a.b.c.d written as the unsigned decimal value of the
// 32 bits a, b, c, d (most significant first), as DCC offers carry it.
namespace parlox::transfer {

// A dotted IPv4 address to its address number. The text is read as inet_addr reads it (one to
// four parts, each decimal, octal after a leading 0 or hexadecimal after 0x; the last part
// fills the remaining bytes; anything after a blank ignored). A text that is no address gives
// "4294967295".
std::string dccnumber(std::string_view dotted);

// An address number to a dotted IPv4 address. The leading number of the text is read (an
// optional minus sign, then digits; none reads as 0); values above 2147483647 are taken as their
// signed 32-bit form, so the unsigned and the signed form of an address give the same address.
// A value outside the signed 32-bit range gives "0.0.0.0".
std::string dccaddress(std::string_view number);
// The 32 bits `dccaddress` reads from an address number; none outside the signed 32-bit range.
std::optional<std::uint32_t> dccAddressBits(std::string_view number);

} // namespace parlox::transfer
