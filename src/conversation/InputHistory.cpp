/*
 * Walks the entered lines with a position counted back from the newest one. Example with a, b, c:
 * Up gives c, then b; Down then gives c, and further Downs stay on c.
 */
#include "conversation/InputHistory.h"

#include <algorithm>

namespace parlox::conversation {

void InputHistory::clear() {
    m_entries.clear();
    m_position = 0;
}

int InputHistory::count() const {
    // At least 1, so an empty history still has entry 1, the empty line.
    return std::max(1, static_cast<int>(m_entries.size()));
}

std::string InputHistory::entry(int number) const {
    if (number < 1 || number > static_cast<int>(m_entries.size()))
        return {};
    return m_entries[static_cast<std::size_t>(number - 1)];
}

std::string InputHistory::up() {
    m_position = std::min(m_position + 1, count());
    return entry(count() - m_position + 1);
}

std::string InputHistory::down() {
    if (--m_position < 0)
        m_position = 1;
    // Going below zero sets the position to 1, and the min caps position 0 at the newest entry, so
    // Down never goes past it.
    return entry(std::min(count() - m_position + 1, count()));
}

} // namespace parlox::conversation
