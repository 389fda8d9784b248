// Any bytes as the text of a server list: read into entries, offered in the server box, looked
// up by each box text, each entry's port field read. A server line added to the text is read
// back as written and leaves the entries before it as they were.
#include "settings/PortField.h"
#include "settings/ServerList.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using parlox::settings::PortField;
using parlox::settings::ServerEntry;
using parlox::settings::ServerList;

void check(bool holds) {
    if (!holds)
        std::abort();
}

void checkPorts(const std::optional<std::string>& field) {
    const std::optional<PortField> ports = PortField::parse(field);
    if (!ports)
        return;
    switch (ports->kind) {
    case PortField::Kind::Defaults:
        check(!field || PortField::portText(*field).empty());
        break;
    case PortField::Kind::Single:
        check(ports->low == ports->high);
        [[fallthrough]];
    case PortField::Kind::Range:
        check(1 <= ports->low && ports->low <= ports->high && ports->high <= PortField::MaxPort);
        check(ports->count() >= 1);
        break;
    }
}

bool holdsAny(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

std::string without(std::string_view text, std::string_view characters) {
    std::string kept;
    for (char c : text)
        if (characters.find(c) == std::string_view::npos)
            kept += c;
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ServerList list = ServerList::parse(text);

    const std::vector<std::string> names = list.boxNames();
    check(names.size() == parlox::settings::BuiltInNetworks.size() + list.entries().size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const ServerList::Target target = list.lookup(names[i]);
        if (i < parlox::settings::BuiltInNetworks.size()) {
            check(target.ports || target.host == parlox::settings::BuiltInNetworks[i].host);
        } else {
            // The entry found is the first of that name, which may be an earlier one.
            check(target.ports.has_value());
            const ServerEntry& entry = list.entries()[i - parlox::settings::BuiltInNetworks.size()];
            check(entry.name.find(':') != std::string::npos);
            check(!holdsAny(entry.host, ":\r\n") && !holdsAny(entry.ports, ":\r\n"));
        }
        checkPorts(target.ports);
    }
    checkPorts(std::nullopt);
    checkPorts(std::string(text));

    // "Add new server" appends a line (after a line break when the text does not end with one)
    // for a server named by parts of the input.
    const std::string name = without(text.substr(0, 24), ",:");
    const std::string address = without(text.substr(std::min<std::size_t>(size, 24), 24), ",:");
    const std::string portRange = without(text.substr(std::min<std::size_t>(size, 48), 8), ",:");
    std::string added(text);
    if (!added.empty() && added.back() != '\n' && added.back() != '\r')
        added += '\n';
    added += ServerList::newServerLine(name, address, portRange);
    const ServerList longer = ServerList::parse(added);
    check(longer.entries().size() == list.entries().size() + 1);
    check(std::equal(list.entries().begin(), list.entries().end(), longer.entries().begin()));
    const std::string_view lineBreaks("\r\n\0", 3);
    check(longer.entries().back() == ServerEntry{without(name, lineBreaks) + ":new",
                                                 without(address, lineBreaks),
                                                 without(portRange, lineBreaks) + "GROUP"});
    return 0;
}
