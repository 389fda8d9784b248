#pragma once

#include <string>

namespace parlox::state {

// What the user gave at the last Connect, and whether to connect at start-up.
struct ConnectionInfo {
    std::string server;
    std::string nick;
    std::string pass; // the nick password, sent to the nickname service after registration
    std::string realname;
    std::string channel = "#Parlox";
    std::string email;
    bool connectOnStart = false;
    // The server password of the registration's PASS line (none when empty): the connect
    // dialog's, kept in the keyring for each server.
    std::string serverPass;
    // Log in with the nick password before joining (SASL), and whether that may be sent over a
    // connection that is not encrypted.
    bool sasl = false;
    bool saslWithoutTls = false;
    // Connect again by itself after a connection was lost without the user asking.
    bool reconnect = true;
    // The QUIT message the others see when the user disconnects or exits.
    std::string quitMessage = "Parlox";
};

} // namespace parlox::state
