#include "platform/ListRows.h"

#include <bit>
#include <stdexcept>
#include <unordered_set>

namespace parlox::platform {

namespace {

std::size_t lowbit(std::size_t i) {
    return i & (~i + 1);
}

} // namespace

const ListEntry& ListRows::at(int index) const {
    checkIndex(index);
    return m_slots[slotAt(index)].entry;
}

int ListRows::find(const std::string& key) const {
    auto found = m_slotOfKey.find(key);
    return found == m_slotOfKey.end() ? -1 : indexOf(found->second);
}

std::vector<ListEntry> ListRows::unlisted(std::vector<ListEntry> batch) const {
    std::vector<ListEntry> fresh;
    fresh.reserve(batch.size());
    std::unordered_set<std::string> seen;
    for (ListEntry& entry : batch)
        if (!m_slotOfKey.contains(entry.key) && seen.insert(entry.key).second)
            fresh.push_back(std::move(entry));
    return fresh;
}

void ListRows::append(std::vector<ListEntry> batch) {
    m_slots.reserve(m_slots.size() + batch.size());
    m_tree.reserve(m_tree.size() + batch.size());
    for (ListEntry& entry : batch)
        if (!m_slotOfKey.contains(entry.key))
            push(std::move(entry));
}

bool ListRows::replace(int index, ListEntry entry) {
    checkIndex(index);
    const std::size_t slot = slotAt(index);
    ListEntry& current = m_slots[slot].entry;
    if (entry.key != current.key) {
        if (m_slotOfKey.contains(entry.key))
            return false;
        m_slotOfKey.erase(current.key);
        m_slotOfKey.emplace(entry.key, slot);
    }
    current = std::move(entry);
    return true;
}

void ListRows::remove(int index) {
    checkIndex(index);
    const std::size_t slot = slotAt(index);
    m_slotOfKey.erase(m_slots[slot].entry.key);
    m_slots[slot] = Slot{{}, false};
    for (std::size_t i = slot + 1; i < m_tree.size(); i += lowbit(i))
        --m_tree[i];
    --m_live;
    std::size_t empty = m_slots.size() - static_cast<std::size_t>(m_live);
    if (empty > 64 && empty > static_cast<std::size_t>(m_live))
        squeeze();
}

void ListRows::clear() {
    m_slots.clear();
    m_tree.assign(1, 0);
    m_slotOfKey.clear();
    m_live = 0;
}

void ListRows::checkIndex(int index) const {
    if (index < 0 || index >= m_live)
        throw std::out_of_range("no list entry " + std::to_string(index));
}

std::size_t ListRows::slotAt(int index) const {
    // The smallest slot count whose live entries reach index + 1, found by descending the
    // tree from its largest power of two.
    const std::size_t size = m_slots.size();
    std::size_t position = 0;
    int remaining = index + 1;
    for (std::size_t step = std::bit_floor(size); step > 0; step >>= 1) {
        if (position + step <= size && m_tree[position + step] < remaining) {
            position += step;
            remaining -= m_tree[position];
        }
    }
    return position; // the 0-based slot after the `position` slots passed over
}

int ListRows::indexOf(std::size_t slot) const {
    return liveBefore(slot + 1) - 1;
}

int ListRows::liveBefore(std::size_t slots) const {
    int live = 0;
    for (std::size_t i = slots; i > 0; i -= lowbit(i))
        live += m_tree[i];
    return live;
}

void ListRows::push(ListEntry entry) {
    const std::size_t i = m_slots.size() + 1; // the new slot, 1-based
    // The new node counts the slots i - lowbit(i) + 1 to i: the new live one and those before
    // it that the node covers.
    m_tree.push_back(1 + liveBefore(i - 1) - liveBefore(i - lowbit(i)));
    m_slotOfKey.emplace(entry.key, i - 1);
    m_slots.push_back(Slot{std::move(entry), true});
    ++m_live;
}

void ListRows::squeeze() {
    std::vector<Slot> slots;
    slots.reserve(static_cast<std::size_t>(m_live));
    for (Slot& slot : m_slots)
        if (slot.live)
            slots.push_back(std::move(slot));
    m_slots = std::move(slots);
    m_tree.assign(m_slots.size() + 1, 0);
    for (std::size_t i = 1; i < m_tree.size(); ++i) {
        m_tree[i] += 1;
        if (std::size_t parent = i + lowbit(i); parent < m_tree.size())
            m_tree[parent] += m_tree[i];
    }
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot)
        m_slotOfKey[m_slots[slot].entry.key] = slot;
}

} // namespace parlox::platform
