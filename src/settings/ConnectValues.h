#pragma once

#include "settings/PortField.h"

#include <optional>
#include <string>

namespace parlox::settings {

// What a Connect whose checks passed hands the connect attempts: where to connect and as whom.
struct ConnectValues {
    std::string host;
    PortField ports; // the ports to step through, and whether over TLS
    std::string nick;
    std::string realName;
    std::string login;  // the user's login, for the USER line
    std::string server; // the server box's text, for the USER line
};

// What a Connect's checks came to.
struct CheckedConnect {
    std::optional<ConnectValues> values; // none: a check failed, and the user has been told
    // A failed check that ends the attempts. A missing or invalid nick does not: the attempts go
    // on, each telling the user again.
    bool stopsAttempts = false;
};

} // namespace parlox::settings
