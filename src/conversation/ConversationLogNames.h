#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace parlox::conversation {

// The longest file or folder name a log name becomes, in bytes (file systems take 255).
inline constexpr std::size_t LogNameLimit = 200;

// A network, channel or nick name as a name of one file or folder: lowered by IRC's rules (so
// "#Foo" and "#foo" share a log), then every byte that could make a path part or a hidden or
// unreadable name percent-escaped ("%2F" for "/"): "%", "/", control characters and DEL, a
// leading ".", and the bytes from 80 upwards when the name is not UTF-8 (the file system would
// show them as replacement characters, and names that differ only there would meet). The
// escaping can be undone, so two names never share a file. An empty name becomes "%" (no
// escaped name is a lone "%"). A name longer than LogNameLimit is cut on a whole character or
// escape and ends in "%~" and a hash of the whole name, which keeps long names apart too.
std::string logFileName(std::string_view name);

} // namespace parlox::conversation
