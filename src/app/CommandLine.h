#pragma once

#include <optional>
#include <string>
#include <vector>

namespace parlox::app {

struct ServerAddress {
    std::string host;
    int port = 6667;
    friend bool operator==(const ServerAddress&, const ServerAddress&) = default;
};

// What the command line asks for: a server to connect to at once, and the nick to use.
struct CommandLine {
    std::optional<ServerAddress> server;
    std::string nick;
    std::string error; // not empty when the arguments could not be understood
};

// "HOST:PORT", "HOST" (port 6667) or "[IPv6]:PORT"; none for an empty host or a bad port.
std::optional<ServerAddress> parseServerAddress(const std::string& text);

// Understands --server HOST:PORT and --nick N (also as --server=..., --nick=...).
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

} // namespace parlox::app
