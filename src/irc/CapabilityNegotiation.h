#pragma once

#include "irc/Message.h"

#include <functional>
#include <set>
#include <string>

namespace parlox::irc {

// Logging in before joining (SASL PLAIN) through IRC's capability negotiation. Only when the
// user asked for it: registration then begins with "CAP LS 302"; from the capabilities the
// server lists, "sasl" (when the login may be sent: over an encrypted connection, or with the
// user's leave in the clear) and "multi-prefix" (every status of a member in names replies) are
// requested; an acknowledged "sasl" is answered with "AUTHENTICATE PLAIN" and the base64 of
// "account NUL account NUL password" in chunks of 400 bytes; success (903) or failure (902, 904,
// 905, 906, 907) ends with "CAP END", so that registration always completes. A server that
// knows no capabilities answers CAP with an error or not at all, and registers as usual.
//
// The login is sent once per exchange. Anything else in the exchange (a second challenge, a
// challenge other than "+", a numeric between 900 and 999 that SASL does not define, a CAP
// answer, or more lines than a negotiation takes) abandons it: "AUTHENTICATE *" and "CAP END"
// go out, the user is told, and registration completes without the login. What the server
// still sends of the abandoned negotiation is taken quietly until the welcome.
class CapabilityNegotiation {
public:
    static constexpr std::size_t ChunkBytes = 400;
    // The negotiation's own lines a server may send (capability lists, acknowledgements, the
    // challenge, the numerics of the outcome); a real one needs fewer than ten.
    static constexpr int MostLines = 50;

    struct Login {
        bool wanted = false;     // the user turned on SASL for the connection
        bool encrypted = false;  // the connection is encrypted (TLS)
        bool allowClear = false; // the user agreed to send the login unencrypted
        std::string account;     // the nick
        std::string password;    // the nick password
    };
    // `send` sends one line (without its CR LF); `tell` shows the user a line of text about the
    // login (with its CR LF).
    CapabilityNegotiation(std::function<void(const std::string&)> send,
                          std::function<void(const std::string&)> tell);

    // At registration: begins the negotiation when the login is wanted (CAP LS sent first);
    // returns whether it did. Without a password, or unencrypted without leave, the user is told
    // why the login is not tried, and no negotiation begins.
    bool begin(const Login& login);
    // A server line. Returns true when the line was the negotiation's and is not to be shown as
    // usual. The welcome (001) ends the negotiation.
    bool handle(const Message& line);
    bool negotiating() const { return m_negotiating; }
    // The server confirmed the login (903) in this registration.
    bool loggedIn() const { return m_loggedIn; }

    static std::string base64(const std::string& bytes);

private:
    // Where the negotiation stands: listing the capabilities, waiting for their
    // acknowledgement, waiting for the challenge after "AUTHENTICATE PLAIN", waiting for the
    // outcome after the login was sent; abandoned (the rest of the negotiation is dropped).
    enum class Phase { Listing, Requesting, Challenged, LoginSent, Abandoned };

    bool inExchange() const { return m_phase == Phase::Challenged || m_phase == Phase::LoginSent; }
    bool handleCapability(const Message& line);
    bool handleExchange(const Message& line);
    void abandon(const char* why);
    void finish();
    void requestCapabilities();
    void authenticate();

    std::function<void(const std::string&)> m_send;
    std::function<void(const std::string&)> m_tell;
    Login m_login;
    bool m_negotiating = false;
    bool m_loggedIn = false;
    bool m_sendLogin = false;
    Phase m_phase = Phase::Listing;
    int m_lines = 0; // the negotiation's lines so far
    std::set<std::string> m_offered;
};

} // namespace parlox::irc
