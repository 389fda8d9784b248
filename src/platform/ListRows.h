#pragma once

#include "platform/ListView.h"
#include "platform/SortedSlots.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlox::platform {

// The entries of a list view in order, with an index by key: what a list view holds, written
// once for the in-memory list and the Qt list. Finding an entry by key or by position,
// replacing it and removing it take time that grows with the logarithm of the number of
// entries, so a list of tens of thousands changes entry by entry without stalling.
//
// Each entry sits in a slot; a removed entry leaves its slot empty, and a tree of counts over
// the slots (a Fenwick tree) turns positions into slots and back. The empty slots are
// squeezed out once they outnumber the entries. The index by key is a table of slot numbers,
// open addressing with linear probing, at most half full.
class ListRows {
public:
    int count() const { return m_live; }
    // The entry at `index`; throws std::out_of_range past the end.
    const ListEntry& at(int index) const;
    // The position of the entry with this key; -1 when there is none.
    int find(const std::string& key) const;
    // The entries of `batch` that append() takes, in order: those whose key is neither listed
    // nor used by an earlier entry of the batch.
    std::vector<ListEntry> unlisted(std::vector<ListEntry> batch) const;
    // Appends the entries of `batch` that unlisted() keeps.
    void append(std::vector<ListEntry> batch);
    // Puts `entry` in the place of the entry at `index`; false, changing nothing, when the new
    // key belongs to another entry. Throws std::out_of_range past the end.
    bool replace(int index, ListEntry entry);
    // Throws std::out_of_range past the end.
    void remove(int index);
    void clear();

    // Shows the entries in this order from now on; none: rows are the entries' positions.
    void setShownOrder(ListView::ShownOrder before);
    // The row of the entry at `index`.
    int shownRow(int index) const;
    // The row an entry appended now would take.
    int shownRowOfNew(const ListEntry& entry) const;
    // The row the entry at `index` would take if `entry` replaced it.
    int shownRowAfterReplacing(int index, const ListEntry& entry) const;
    // The entry shown at a row; throws std::out_of_range past the end.
    const ListEntry& shownAt(int row) const;

private:
    struct Slot {
        ListEntry entry;
        bool live = true;
    };
    static constexpr std::uint32_t NoSlot = UINT32_MAX;

    void checkIndex(int index) const;
    std::size_t slotAt(int index) const;
    int indexOf(std::size_t slot) const;
    // Live entries among the first `slots` slots.
    int liveBefore(std::size_t slots) const;
    void push(ListEntry entry);
    void squeeze();
    // The shown order between two entries in their slots (slot numbers grow with arrival).
    bool shownBefore(const ListEntry& a, std::size_t slotA, const ListEntry& b,
                     std::size_t slotB) const;

    // The index by key.
    std::size_t home(std::string_view key) const;
    // Where the key's slot number is in the table, or where it would go.
    std::size_t place(std::string_view key) const;
    std::uint32_t slotOf(std::string_view key) const { return m_index[place(key)]; }
    void index(std::uint32_t slot);
    void unindex(std::string_view key);
    void reindex(std::size_t size);

    std::deque<Slot> m_slots;
    // 1-based: m_tree[i] counts the live slots i - lowbit(i) + 1 to i (1-based); m_tree[0] is
    // unused.
    std::vector<int> m_tree{0};
    std::vector<std::uint32_t> m_index = std::vector<std::uint32_t>(16, NoSlot);
    int m_live = 0;
    ListView::ShownOrder m_before;
    std::optional<SortedSlots> m_shown; // with an order only
};

} // namespace parlox::platform
