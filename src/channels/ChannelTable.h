#pragma once

#include "channels/ChannelRow.h"
#include "platform/SortedSlots.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace parlox::channels {

// The rows of the channel list in the order they are shown: the order they came in until a
// column is chosen, then by that column (names ascending by IRC's case rules, topics ascending
// by their bytes, user counts largest first), or in that column's reverse order when the same
// column is chosen again, rows that the column does not tell apart keeping the order they had.
// Rows that come after a column was chosen take their place in its order. Adding a row and choosing a
// column look at a block of rows and at the blocks' sizes, not at every row, so a list of a
// hundred thousand channels fills and reorders without stalling.
class ChannelTable {
public:
    enum class Column { Channel = 0, Users = 1, Topic = 2 };

    ChannelTable();

    std::size_t size() const { return m_rows.size(); }
    // Adds a row and says where it is shown.
    std::size_t add(ChannelRow row);
    // The row shown at `row`, below size().
    const ChannelRow& at(std::size_t row) const;
    // Orders the rows by the column from now on; the column that orders them already reverses
    // its order.
    void sortBy(Column column);
    std::optional<Column> sortColumn() const { return m_column; }
    // Whether the column's order is reversed (names and topics descending, users smallest first).
    bool reversed() const { return m_reversed; }
    void clear();

private:
    bool before(std::uint32_t a, std::uint32_t b) const;

    std::vector<ChannelRow> m_rows; // in the order they came
    std::vector<std::string> m_lowered; // each row's name by IRC's case rules, the name's order
    // Each row's place among the rows as they were ordered before the last column was chosen:
    // what keeps rows the column does not tell apart where they were.
    std::vector<std::uint32_t> m_earlier;
    std::optional<Column> m_column;
    bool m_reversed = false;
    platform::SortedSlots m_shown;
};

} // namespace parlox::channels
