/*
 * Turns the program's arguments into a CommandLine. parseCommandLine walks the words in order: it
 * splits "--name=value" and skips the toolkit's one-dash options. It hands each --server value to
 * parseServerAddress, which yields the host, the port and the TLS mark. The first word that cannot
 * be understood ends the walk with an error text, and whatever was set before that word stays set.
 */
#include "app/CommandLine.h"

#include "irc/NickRules.h"

#include <charconv>

namespace parlox::app {

std::optional<ServerAddress> parseServerAddress(const std::string& text) {
    ServerAddress address;
    std::string portText;
    if (text.starts_with('[')) {
        std::size_t close = text.find(']');
        if (close == std::string::npos)
            return std::nullopt;
        // For "[::1]:7000" the host is "::1" and the rest is ":7000"; an empty bracket pair leaves
        // an empty host, which is refused below.
        address.host = text.substr(1, close - 1);
        std::string rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':')
                return std::nullopt;
            portText = rest.substr(1);
        }
    } else {
        // The last colon splits host from port; with no colon, substr(0, npos) keeps the whole
        // text as the host and the port stays 6667.
        std::size_t colon = text.rfind(':');
        address.host = text.substr(0, colon);
        if (colon != std::string::npos)
            portText = text.substr(colon + 1);
    }
    if (address.host.empty())
        return std::nullopt;
    if (portText.starts_with('+')) {
        address.encrypted = true;
        portText.erase(0, 1);
    }
    // A trailing colon or a lone "+" still reaches from_chars, which fails on empty text, so
    // "host:" and "host:+" are refused; "-5" parses but fails the range check.
    if (!portText.empty() || text.ends_with(':') || address.encrypted) {
        int port = 0;
        auto [end, error] =
            std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (error != std::errc() || end != portText.data() + portText.size() || port < 1 ||
            port > 65535)
            return std::nullopt;
        address.port = port;
    }
    return address;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::string value;
        bool hasValue = false;
        // Only a word with two dashes is split, at its first "=", so "--nick=bob" gives the option
        // "--nick" and the value "bob".
        if (std::size_t equals = option.find('=');
            option.starts_with("--") && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option = option.substr(0, equals);
            hasValue = true;
        }
        // Help does not end the walk, so a later bad word still sets the error.
        if (option == "--help" || option == "-h") {
            result.help = true;
            continue;
        }
        if (!option.starts_with("--") && option.starts_with('-') && option.size() > 1) {
            // The toolkit's option, and its value if one follows.
            if (i + 1 < arguments.size() && !arguments[i + 1].starts_with('-'))
                ++i;
            continue;
        }
        if (option != "--server" && option != "--nick") {
            result.error = "unknown option \"" + arguments[i] + "\"";
            return result;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                result.error = option + " needs a value";
                return result;
            }
            // The next word is taken even when it begins with a dash, so "--nick --help" asks for
            // the nick "--help".
            value = arguments[++i];
        }
        if (option == "--nick") {
            if (std::string problem = irc::nickProblem(value); !problem.empty()) {
                result.error = "the nick \"" + value + "\" cannot be used: " + problem;
                return result;
            }
            result.nick = value;
        } else if (auto server = parseServerAddress(value)) {
            result.server = server;
        } else {
            result.error = "--server expects HOST:PORT, not \"" + value + "\"";
            return result;
        }
    }
    return result;
}

} // namespace parlox::app
