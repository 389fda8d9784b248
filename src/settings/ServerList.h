#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlox::settings {

// One server of the list.
struct ServerEntry {
    std::string name;  // what the server box shows and the user picks
    std::string host;  // host name or address to connect to
    std::string ports; // the port field as read, "GROUP" marker included (e.g. "6660-6667GROUP")

    bool operator==(const ServerEntry&) const = default;
};

// A network every user is offered, before the entries of the file.
struct BuiltInNetwork {
    const char* boxText; // as the server box shows it
    const char* host;    // a round-robin name of the network's servers
};

inline constexpr std::array<BuiltInNetwork, 4> BuiltInNetworks{{
    {"DALNET", "irc.dal.net"},
    {"IRCNET", "open.ircnet.net"},
    {"UNDERNET", "irc.undernet.org"},
    {"EFNET", "irc.efnet.org"},
}};

// The servers of "servers.ini" in the program's folder, in file order, read once.
//
// The file is read as a sequence of fields: a field ends at a comma or at the end of a line, a
// field in double quotes may hold commas, leading blanks are skipped. A field is a server line
// when it begins with a lower-case "n" and holds "="; the text after the first "=" is split at
// every ":", and with at least five parts gives name = part 0 + ":" + part 1, host = part 2 and
// ports = part 3 (the rest, the group name, is not kept). Everything else is passed over.
class ServerList {
public:
    static constexpr const char* FileName = "servers.ini";

    // The server list file of the program whose folder is given.
    static std::filesystem::path fileIn(const std::filesystem::path& programFolder);
    // The list the program reads and adds servers to: the one beside the program (a build
    // folder), else the user's own copy, made from the installed list the first time (an
    // installed list is not the user's to change). With neither, the user's copy, which
    // "Add new server" then creates.
    static std::filesystem::path chooseFile(const std::filesystem::path& besideProgram,
                                            const std::filesystem::path& userCopy,
                                            const std::filesystem::path& installed);

    // `getservers`: a missing, empty or unreadable file gives an empty list; never throws.
    static ServerList read(const std::filesystem::path& file);
    // The same rules on text already read.
    static ServerList parse(std::string_view text);

    const std::vector<ServerEntry>& entries() const { return m_entries; }

    // What the server box offers: the built-in networks, then every entry's name in file order.
    std::vector<std::string> boxNames() const;

    // Where to connect for a server box text. `ports` is set only when the text names an entry.
    struct Target {
        std::string host;
        std::optional<std::string> ports;
    };
    // The box text in lower case is the host; a built-in network's name gives that network's
    // host; an entry whose name equals it (both lowered) gives its host and ports, the first
    // such entry winning, so an entry named like a built-in network replaces the built-in host.
    // Otherwise a text typed as "host:port", "host:+port" (encrypted) or "[IPv6]:port" gives
    // that host and port.
    Target lookup(std::string_view boxText) const;
    // The host and port of a text typed as "host:port"; none when it is not one.
    static std::optional<Target> hostAndPort(std::string_view text);

    // The line the add-server dialog appends, without its line break:
    // "n000=" + name + ":new:" + address + ":" + portRange + "GROUP:New". CR, LF and NUL are
    // taken out of the three texts, so that what is typed or pasted always stays on one line.
    static std::string newServerLine(std::string_view name, std::string_view address,
                                     std::string_view portRange);

    // Appends newServerLine and a line break to the file, creating it when missing; a file
    // whose last line has no line break gets one first. Returns false when the file cannot be
    // opened or written, and then leaves it as it was.
    static bool appendServer(const std::filesystem::path& file, std::string_view name,
                             std::string_view address, std::string_view portRange);

private:
    std::vector<ServerEntry> m_entries;
};

} // namespace parlox::settings
