#include "irc/CapabilityNegotiation.h"

#include "irc/IrcTexts.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace parlox::irc {

CapabilityNegotiation::CapabilityNegotiation(std::function<void(const std::string&)> send,
                                             std::function<void(const std::string&)> tell)
    : m_send(std::move(send)), m_tell(std::move(tell)) {}

std::string CapabilityNegotiation::base64(const std::string& bytes) {
    static constexpr char Digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (left > 1)
            value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (left > 2)
            value |= static_cast<unsigned char>(bytes[i + 2]);
        out += Digits[(value >> 18) & 63];
        out += Digits[(value >> 12) & 63];
        out += left > 1 ? Digits[(value >> 6) & 63] : '=';
        out += left > 2 ? Digits[value & 63] : '=';
    }
    return out;
}

bool CapabilityNegotiation::begin(const Login& login) {
    m_login = login;
    m_negotiating = false;
    m_loggedIn = false;
    m_phase = Phase::Listing;
    m_lines = 0;
    m_offered.clear();
    if (!login.wanted)
        return false;
    if (login.password.empty()) {
        m_tell(texts::SaslNoPassword);
        return false;
    }
    if (!login.encrypted && !login.allowClear) {
        m_tell(texts::SaslNotEncrypted);
        return false;
    }
    m_negotiating = true;
    m_sendLogin = false;
    m_send("CAP LS 302");
    return true;
}

namespace {

// The numerics from 900 to 999: SASL's (900 to 908) and none that belongs in a negotiation.
bool saslRange(const std::string& command) {
    return command.size() == 3 && command[0] == '9' &&
           std::isdigit(static_cast<unsigned char>(command[1])) &&
           std::isdigit(static_cast<unsigned char>(command[2]));
}

} // namespace

bool CapabilityNegotiation::handle(const Message& line) {
    const std::string& command = line.command;
    if (m_phase == Phase::Abandoned) {
        if (command == "001") {
            m_phase = Phase::Listing;
            return false;
        }
        // The rest of the abandoned negotiation (906 "aborted", more challenges, more
        // capabilities) is dropped.
        return command == "CAP" || command == "AUTHENTICATE" || saslRange(command);
    }
    if (!m_negotiating)
        return false;
    if (command == "001") {
        m_negotiating = false; // registered: a server without capabilities went on without us
        return false;
    }
    if (command == "CAP" || command == "AUTHENTICATE" || saslRange(command)) {
        if (++m_lines > MostLines) {
            abandon(texts::SaslTooManyLines);
            return true;
        }
    }
    if (command == "CAP")
        return handleCapability(line);
    if (command == "AUTHENTICATE" || saslRange(command))
        return handleExchange(line);
    // The server's error for an unknown CAP (421) ends the negotiation, and registration goes
    // on.
    const std::vector<std::string>& parameters = line.params;
    if (command == "421" && parameters.size() >= 2 && parameters[1] == "CAP") {
        m_negotiating = false;
        return true;
    }
    return false;
}

bool CapabilityNegotiation::handleCapability(const Message& line) {
    const std::vector<std::string>& parameters = line.params;
    if (parameters.size() < 3)
        return true;
    const std::string& verb = parameters[1];
    // An answer to a request we did not make now: the capabilities are settled.
    if ((verb == "LS" || verb == "ACK" || verb == "NAK") && inExchange()) {
        abandon(texts::SaslUnexpected);
        return true;
    }
    // "CAP * LS * :caps" continues on another line; "CAP * LS :caps" is the last.
    const bool more = parameters.size() >= 4 && parameters[2] == "*";
    if (verb == "LS" && m_phase == Phase::Listing) {
        std::istringstream caps(parameters.back());
        std::string cap;
        while (caps >> cap)
            m_offered.insert(cap.substr(0, cap.find('='))); // "sasl=PLAIN,EXTERNAL"
        if (!more)
            requestCapabilities();
    } else if (verb == "ACK" && m_phase == Phase::Requesting) {
        std::istringstream caps(parameters.back());
        std::string cap;
        bool sasl = false;
        while (caps >> cap)
            sasl = sasl || cap == "sasl";
        if (sasl && m_sendLogin) {
            m_phase = Phase::Challenged;
            m_send("AUTHENTICATE PLAIN");
        } else {
            finish();
        }
    } else if (verb == "NAK" && m_phase == Phase::Requesting) {
        finish();
    }
    // Anything else (NEW, DEL, an answer out of turn) changes nothing.
    return true;
}

bool CapabilityNegotiation::handleExchange(const Message& line) {
    const std::string& command = line.command;
    const std::vector<std::string>& parameters = line.params;
    if (command == "AUTHENTICATE") {
        if (m_phase == Phase::Challenged && parameters.size() == 1 && parameters[0] == "+") {
            m_phase = Phase::LoginSent;
            authenticate();
        } else if (inExchange()) {
            abandon(texts::SaslUnexpected);
        }
        // Before "AUTHENTICATE PLAIN" a challenge answers nothing we sent: it is dropped.
        return true;
    }
    if (command == "903") {
        m_tell(texts::SaslLoggedIn);
        m_loggedIn = true;
        finish();
        return true;
    }
    if (command == "902" || command == "904" || command == "905" || command == "906" ||
        command == "907") {
        std::string text = texts::SaslFailed;
        text += parameters.empty() ? command : parameters.back();
        text += "\r\n";
        m_tell(text);
        finish();
        return true;
    }
    // 900 (logged in as) and 901 are told by 903; 908 lists the mechanisms beside a failure.
    if (command == "900" || command == "901" || command == "908")
        return true;
    if (inExchange()) {
        abandon(texts::SaslUnexpected);
        return true;
    }
    return false; // not SASL's, and no exchange under way
}

void CapabilityNegotiation::abandon(const char* why) {
    if (inExchange())
        m_send("AUTHENTICATE *");
    std::string text = texts::SaslFailed;
    text += why;
    text += "\r\n";
    m_tell(text);
    finish();
    m_phase = Phase::Abandoned;
}

void CapabilityNegotiation::requestCapabilities() {
    std::string wanted;
    m_sendLogin = m_offered.contains("sasl");
    if (m_sendLogin)
        wanted = "sasl";
    if (m_offered.contains("multi-prefix"))
        wanted += wanted.empty() ? "multi-prefix" : " multi-prefix";
    if (!m_sendLogin)
        m_tell(texts::SaslNotOffered);
    if (wanted.empty()) {
        finish();
    } else {
        m_phase = Phase::Requesting;
        m_send("CAP REQ :" + wanted);
    }
}

void CapabilityNegotiation::authenticate() {
    std::string payload = m_login.account;
    payload += '\0';
    payload += m_login.account;
    payload += '\0';
    payload += m_login.password;
    const std::string encoded = base64(payload);
    for (std::size_t at = 0; at < encoded.size(); at += ChunkBytes)
        m_send("AUTHENTICATE " + encoded.substr(at, ChunkBytes));
    // A last chunk of exactly 400 bytes (or none at all) is followed by "+".
    if (encoded.empty() || encoded.size() % ChunkBytes == 0)
        m_send("AUTHENTICATE +");
}

void CapabilityNegotiation::finish() {
    m_negotiating = false;
    m_send("CAP END");
}

} // namespace parlox::irc
