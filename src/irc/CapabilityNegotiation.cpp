#include "irc/CapabilityNegotiation.h"

#include "irc/IrcTexts.h"

#include <sstream>
#include <vector>

namespace parlox::irc {

namespace {} // namespace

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

bool CapabilityNegotiation::handle(const Message& line) {
    if (!m_negotiating)
        return false;
    const std::string& command = line.command;
    const std::vector<std::string>& parameters = line.params;
    if (command == "001") {
        m_negotiating = false; // registered: a server without capabilities went on without us
        return false;
    }
    if (command == "CAP" && parameters.size() >= 3) {
        const std::string& verb = parameters[1];
        // "CAP * LS * :caps" continues on another line; "CAP * LS :caps" is the last.
        const bool more = parameters.size() >= 4 && parameters[2] == "*";
        if (verb == "LS") {
            std::istringstream caps(parameters.back());
            std::string cap;
            while (caps >> cap)
                m_offered.insert(cap.substr(0, cap.find('='))); // "sasl=PLAIN,EXTERNAL"
            if (!more)
                requestCapabilities();
        } else if (verb == "ACK") {
            std::istringstream caps(parameters.back());
            std::string cap;
            bool sasl = false;
            while (caps >> cap)
                sasl = sasl || cap == "sasl";
            if (sasl && m_sendLogin)
                m_send("AUTHENTICATE PLAIN");
            else
                finish();
        } else if (verb == "NAK") {
            finish();
        }
        return true;
    }
    if (command == "AUTHENTICATE") {
        if (!parameters.empty() && parameters.front() == "+")
            authenticate();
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
    // 900 (logged in as) and 901 are told by 903; the server's error for an unknown CAP (421)
    // ends the negotiation, and registration goes on.
    if (command == "900" || command == "901")
        return true;
    if (command == "421" && parameters.size() >= 2 && parameters[1] == "CAP") {
        m_negotiating = false;
        return true;
    }
    return false;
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
    if (wanted.empty())
        finish();
    else
        m_send("CAP REQ :" + wanted);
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
