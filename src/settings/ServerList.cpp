#include "settings/ServerList.h"

#include "irc/LineSafety.h"

#include <fstream>
#include <iterator>

namespace parlox::settings {

namespace {

std::string asciiLowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

bool endsField(char c) {
    return c == ',' || c == '\r' || c == '\n';
}
bool endsLine(char c) {
    return c == '\r' || c == '\n';
}

// Cuts text into fields. A quoted field runs to its closing quote (commas included) or, when
// the quote is never closed, to the end of its line, so one stray quote cannot swallow the rest
// of the file; text after a closing quote up to the next comma or line end is dropped.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }

    std::string_view next() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
        std::string_view field;
        if (m_pos < m_text.size() && m_text[m_pos] == '"') {
            const std::size_t start = ++m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] != '"' && !endsLine(m_text[m_pos]))
                ++m_pos;
            field = m_text.substr(start, m_pos - start);
            while (m_pos < m_text.size() && !endsField(m_text[m_pos]))
                ++m_pos;
        } else {
            const std::size_t start = m_pos;
            while (m_pos < m_text.size() && !endsField(m_text[m_pos]))
                ++m_pos;
            field = m_text.substr(start, m_pos - start);
        }
        if (m_pos < m_text.size())
            ++m_pos; // the comma or line end that closed the field
        return field;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// A server line: "n...=" followed by at least five ":" parts.
std::optional<ServerEntry> serverLine(std::string_view field) {
    if (field.empty() || field.front() != 'n')
        return std::nullopt;
    const std::size_t equals = field.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = field.substr(equals + 1);
    std::array<std::string_view, 4> parts;
    for (std::string_view& part : parts) {
        const std::size_t colon = rest.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt; // fewer than five parts
        part = rest.substr(0, colon);
        rest.remove_prefix(colon + 1);
    }
    ServerEntry entry;
    entry.name.append(parts[0]).append(":").append(parts[1]);
    entry.host = parts[2];
    entry.ports = parts[3];
    return entry;
}

} // namespace

std::filesystem::path ServerList::fileIn(const std::filesystem::path& programFolder) {
    return programFolder / FileName;
}

ServerList ServerList::read(const std::filesystem::path& file) {
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return {};
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        return parse(text);
    } catch (const std::exception&) {
        return {}; // a file that cannot be read gives an empty list
    }
}

ServerList ServerList::parse(std::string_view text) {
    ServerList list;
    FieldReader fields(text);
    while (!fields.atEnd())
        if (std::optional<ServerEntry> entry = serverLine(fields.next()))
            list.m_entries.push_back(std::move(*entry));
    return list;
}

std::vector<std::string> ServerList::boxNames() const {
    std::vector<std::string> names;
    names.reserve(BuiltInNetworks.size() + m_entries.size());
    for (const BuiltInNetwork& network : BuiltInNetworks)
        names.emplace_back(network.boxText);
    for (const ServerEntry& entry : m_entries)
        names.push_back(entry.name);
    return names;
}

ServerList::Target ServerList::lookup(std::string_view boxText) const {
    const std::string wanted = asciiLowered(boxText);
    Target target{wanted, std::nullopt};
    for (const BuiltInNetwork& network : BuiltInNetworks)
        if (wanted == asciiLowered(network.boxText))
            target.host = network.host;
    for (const ServerEntry& entry : m_entries)
        if (asciiLowered(entry.name) == wanted)
            return {entry.host, entry.ports};
    if (target.host == wanted)
        if (std::optional<Target> typed = hostAndPort(wanted))
            return *typed;
    return target;
}

std::optional<ServerList::Target> ServerList::hostAndPort(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    const std::string_view port = text.substr(colon + 1);
    const std::string_view digits = port.starts_with('+') ? port.substr(1) : port;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::string_view host = text.substr(0, colon);
    // An IPv6 address carries its port after brackets ("[::1]:6667"); a bare one is all colons.
    if (host.size() > 2 && host.starts_with('[') && host.ends_with(']'))
        host = host.substr(1, host.size() - 2);
    else if (host.find(':') != std::string_view::npos)
        return std::nullopt;
    return Target{std::string(host), std::string(port)};
}

std::string ServerList::newServerLine(std::string_view name, std::string_view address,
                                      std::string_view portRange) {
    std::string line = "n000=";
    line.append(irc::withoutLineBreaks(name))
        .append(":new:")
        .append(irc::withoutLineBreaks(address))
        .append(":")
        .append(irc::withoutLineBreaks(portRange))
        .append("GROUP:New");
    return line;
}

namespace {

// Whether a non-empty file's last byte ends a line. A file that cannot be read counts as ended.
bool endsWithLineBreak(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char last = '\n';
    if (in.seekg(-1, std::ios::end))
        in.get(last);
    return endsLine(last);
}

} // namespace

bool ServerList::appendServer(const std::filesystem::path& file, std::string_view name,
                              std::string_view address, std::string_view portRange) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status before = fs::status(file, error);
    const bool createdHere = before.type() == fs::file_type::not_found;
    std::optional<std::uintmax_t> sizeBefore;
    if (fs::is_regular_file(before)) {
        const std::uintmax_t size = fs::file_size(file, error);
        if (!error)
            sizeBefore = size;
    }

    std::string text;
    if (sizeBefore && *sizeBefore > 0 && !endsWithLineBreak(file))
        text += '\n'; // otherwise the new line would run on from the last one
    text.append(newServerLine(name, address, portRange)).append("\n");

    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out)
        return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    out.close();
    if (out)
        return true;

    // A write that failed part of the way (disk full, size limit) is taken back.
    if (sizeBefore)
        fs::resize_file(file, *sizeBefore, error);
    else if (createdHere)
        fs::remove(file, error);
    return false;
}

std::filesystem::path ServerList::chooseFile(const std::filesystem::path& besideProgram,
                                             const std::filesystem::path& userCopy,
                                             const std::filesystem::path& installed) {
    std::error_code error;
    if (std::filesystem::is_regular_file(besideProgram, error))
        return besideProgram;
    if (std::filesystem::is_regular_file(userCopy, error))
        return userCopy;
    if (installed.empty() || !std::filesystem::is_regular_file(installed, error))
        return userCopy;
    std::filesystem::create_directories(userCopy.parent_path(), error);
    if (!std::filesystem::copy_file(installed, userCopy, error))
        return installed; // read where it is; adding a server then says it cannot
    return userCopy;
}

} // namespace parlox::settings
