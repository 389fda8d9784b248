/*
 * Keeps two maps in step: each IRC-lowered name maps to the windows listed under it, oldest first,
 * and each window maps back to its one name. That back map lets remove find a window's list
 * without searching every name.
 */
#include "conversation/NameIndex.h"

#include "irc/IrcNames.h"

#include <algorithm>

namespace parlox::conversation {

void NameIndex::add(const std::string& name, DirectoryWindow& window) {
    // Removing first keeps a window under one name only; re-adding it under the same name moves it
    // to the end of that name's list.
    remove(window);
    std::string key = irc::ircLowered(name);
    m_windows[key].push_back(&window);
    m_names.emplace(&window, std::move(key));
}

void NameIndex::remove(const DirectoryWindow& window) {
    auto named = m_names.find(&window);
    if (named == m_names.end())
        return;
    auto listed = m_windows.find(named->second);
    // The lookup is not checked: the two maps change together, so a window in m_names is always in
    // its name's list.
    std::erase(listed->second, &window);
    if (listed->second.empty())
        m_windows.erase(listed);
    m_names.erase(named);
}

DirectoryWindow* NameIndex::first(const std::string& name) const {
    auto listed = m_windows.find(irc::ircLowered(name));
    // front() needs no check, because remove erases a name's list as soon as its last window
    // leaves.
    return listed == m_windows.end() ? nullptr : listed->second.front();
}

} // namespace parlox::conversation
