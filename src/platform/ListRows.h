#pragma once

#include "platform/ListView.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace parlox::platform {

// The entries of a list view in order, with an index by key: what a list view holds, written
// once for the in-memory list and the Qt list. Finding an entry by key or by position,
// replacing it and removing it take time that grows with the logarithm of the number of
// entries, so a list of tens of thousands changes entry by entry without stalling.
//
// A removed entry leaves an empty slot behind; a tree of counts over the slots (a Fenwick
// tree) turns positions into slots and back. The empty slots are squeezed out once they
// outnumber the entries.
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
    // key belongs to another entry.
    bool replace(int index, ListEntry entry);
    void remove(int index);
    void clear();

private:
    struct Slot {
        ListEntry entry;
        bool live = true;
    };

    void checkIndex(int index) const;
    std::size_t slotAt(int index) const;
    int indexOf(std::size_t slot) const;
    // Live entries among the first `slots` slots.
    int liveBefore(std::size_t slots) const;
    void push(ListEntry entry);
    void squeeze();

    std::vector<Slot> m_slots;
    // 1-based: m_tree[i] counts the live slots i - lowbit(i) + 1 to i (1-based); m_tree[0] is
    // unused.
    std::vector<int> m_tree{0};
    std::unordered_map<std::string, std::size_t> m_slotOfKey;
    int m_live = 0;
};

} // namespace parlox::platform
