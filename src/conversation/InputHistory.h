#pragma once

#include <string>
#include <vector>

namespace parlox::conversation {

// The lines entered in one input line, oldest first, and where Up and Down have walked to.
// Entries are numbered from 1; with none, entry 1 is an empty line. The walk's position counts
// back from the newest line and is not reset when a line is entered: Up moves it one older
// (stopping at the oldest), Down one newer (staying on the newest).
class InputHistory {
public:
    void add(std::string line) { m_entries.push_back(std::move(line)); }
    // Forgets every line and the position.
    void clear();
    const std::vector<std::string>& entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }

    // The entry Up and Down lead to.
    std::string up();
    std::string down();

private:
    int count() const;
    std::string entry(int number) const;

    std::vector<std::string> m_entries;
    int m_position = 0;
};

} // namespace parlox::conversation
