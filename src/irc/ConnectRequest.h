#pragma once

#include <string>

namespace parlox::irc {

// Who connects where.
struct ConnectRequest {
    std::string host;
    int port = 6667;
    std::string nick;
    std::string realName;  // the nick when empty
    std::string loginName; // the user's login, for the USER line when the nick gives none
    // The server as the user named it, for the USER line; the host when empty.
    std::string serverName;
    bool encrypted = false; // TLS
};

} // namespace parlox::irc
