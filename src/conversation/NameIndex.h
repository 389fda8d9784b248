#pragma once

#include "conversation/DirectoryWindow.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace parlox::conversation {

// Windows listed under the name they were opened for, names compared whole by IRC's rules.
// Windows under one name keep the order in which they were listed, so the first is the oldest.
// Finding, adding and removing cost the same however many windows are listed.
class NameIndex {
public:
    void add(const std::string& name, DirectoryWindow& window);
    // Takes the window out, whatever name it is listed under; nothing if it is not listed.
    void remove(const DirectoryWindow& window);
    // The oldest window listed under `name`; null if none.
    DirectoryWindow* first(const std::string& name) const;

private:
    std::unordered_map<std::string, std::vector<DirectoryWindow*>>
        m_windows;                                                   // by irc::lowered name
    std::unordered_map<const DirectoryWindow*, std::string> m_names; // irc::lowered names
};

} // namespace parlox::conversation
