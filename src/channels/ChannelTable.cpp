#include "channels/ChannelTable.h"

#include "irc/IrcNames.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace parlox::channels {

ChannelTable::ChannelTable()
    : m_shown([this](std::uint32_t a, std::uint32_t b) { return before(a, b); }) {}

bool ChannelTable::before(std::uint32_t a, std::uint32_t b) const {
    const ChannelRow& x = m_rows[a];
    const ChannelRow& y = m_rows[b];
    // Reversed, the column's order turns round; ties still keep the order the rows had.
    const auto ordered = [this](const auto& first, const auto& second) {
        return m_reversed ? second < first : first < second;
    };
    if (m_column == Column::Channel && m_lowered[a] != m_lowered[b])
        return ordered(m_lowered[a], m_lowered[b]);
    if (m_column == Column::Users && x.users != y.users)
        return ordered(y.users, x.users);
    if (m_column == Column::Topic && x.topic != y.topic)
        return ordered(x.topic, y.topic);
    return m_earlier[a] < m_earlier[b];
}

std::size_t ChannelTable::add(ChannelRow row) {
    const auto index = static_cast<std::uint32_t>(m_rows.size());
    m_lowered.push_back(irc::ircLowered(row.name));
    m_rows.push_back(std::move(row));
    // After every row there was: a row that ties with others comes after them.
    m_earlier.push_back(index);
    m_shown.insert(index);
    return m_shown.rowOf(index);
}

const ChannelRow& ChannelTable::at(std::size_t row) const {
    if (row >= m_rows.size())
        throw std::out_of_range("no channel row " + std::to_string(row));
    return m_rows[m_shown.at(row)];
}

void ChannelTable::sortBy(Column column) {
    // One sort of every row: the rows as shown now become the order that ties keep.
    std::vector<std::uint32_t> shown = m_shown.all();
    for (std::size_t place = 0; place < shown.size(); ++place)
        m_earlier[shown[place]] = static_cast<std::uint32_t>(place);
    m_reversed = m_column == column && !m_reversed;
    m_column = column;
    m_shown.clear();
    std::stable_sort(shown.begin(), shown.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
    m_shown.assignSorted(shown);
}

void ChannelTable::clear() {
    m_rows.clear();
    m_lowered.clear();
    m_earlier.clear();
    m_shown.clear();
}

} // namespace parlox::channels
