#pragma once

#include <optional>
#include <string>
#include <vector>

namespace parlox::app {

struct ServerAddress {
    std::string host;
    int port = 6667;
    bool encrypted = false; // "+" before the port: TLS
    friend bool operator==(const ServerAddress&, const ServerAddress&) = default;
};

// What the command line asks for: a server to connect to at once, and the nick to use, both in
// place of the stored ones for this run only.
struct CommandLine {
    std::optional<ServerAddress> server;
    std::string nick;
    bool help = false; // --help or -h: print the usage and end
    std::string error; // not empty when the arguments could not be understood
};

// How the program is started, for --help and after an error.
inline constexpr const char* Usage =
    "usage: parlox [--server HOST:PORT] [--nick NICK] [--help]\n"
    "Without options Parlox opens its connect dialog, or connects to the stored server when\n"
    "\"Connect on start up\" is set. These options replace the stored values for this run only;\n"
    "they are not saved:\n"
    "  --server HOST:PORT  connect to this IRC server at start, without the connect dialog\n"
    "                      (PORT defaults to 6667; \"+\" before it, as in HOST:+6697, for an\n"
    "                      encrypted connection); a missing nick (\"guest\"), real name or\n"
    "                      e-mail address is made up for the run\n"
    "  --nick NICK         use this nick\n"
    "  --help, -h          print this help and end\n"
    "Options of the Qt toolkit (one dash, such as -platform offscreen) are passed on to it.\n";

// "HOST:PORT", "HOST" (port 6667) or "[IPv6]:PORT", with "+" before the port for TLS; none
// for an empty host or a bad port.
std::optional<ServerAddress> parseServerAddress(const std::string& text);

// Understands --server HOST:PORT, --nick N (also as --server=..., --nick=...) and --help.
// Words with one dash are the toolkit's options, each with the word after it as its value when
// that does not begin with a dash. Anything else is an error.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

} // namespace parlox::app
