#include "platform/ListRows.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <stdexcept>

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
    std::uint32_t slot = slotOf(key);
    return slot == NoSlot ? -1 : indexOf(slot);
}

std::vector<ListEntry> ListRows::unlisted(std::vector<ListEntry> batch) const {
    // Repeated keys are found next to each other among the batch's positions ordered by key;
    // the first of each stays.
    std::vector<std::size_t> byKey(batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i)
        byKey[i] = i;
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&](std::size_t a, std::size_t b) { return batch[a].key < batch[b].key; });
    std::vector<bool> repeated(batch.size(), false);
    for (std::size_t i = 1; i < byKey.size(); ++i)
        if (batch[byKey[i]].key == batch[byKey[i - 1]].key)
            repeated[byKey[i]] = true;

    std::vector<ListEntry> fresh;
    fresh.reserve(batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i)
        if (!repeated[i] && slotOf(batch[i].key) == NoSlot)
            fresh.push_back(std::move(batch[i]));
    return fresh;
}

void ListRows::append(std::vector<ListEntry> batch) {
    for (ListEntry& entry : batch)
        push(std::move(entry));
}

bool ListRows::replace(int index, ListEntry entry) {
    checkIndex(index);
    const std::size_t slot = slotAt(index);
    ListEntry& current = m_slots[slot].entry;
    const bool sameKey = entry.key == current.key;
    if (!sameKey && slotOf(entry.key) != NoSlot)
        return false;
    // Out of the shown order while it changes, back in at its new place.
    if (m_shown)
        m_shown->erase(static_cast<std::uint32_t>(slot));
    if (!sameKey)
        unindex(current.key);
    current = std::move(entry);
    if (!sameKey)
        this->index(static_cast<std::uint32_t>(slot));
    if (m_shown)
        m_shown->insert(static_cast<std::uint32_t>(slot));
    return true;
}

void ListRows::remove(int index) {
    checkIndex(index);
    const std::size_t slot = slotAt(index);
    if (m_shown)
        m_shown->erase(static_cast<std::uint32_t>(slot));
    unindex(m_slots[slot].entry.key);
    m_slots[slot] = Slot{{}, false};
    for (std::size_t i = slot + 1; i < m_tree.size(); i += lowbit(i))
        --m_tree[i];
    --m_live;
    const std::size_t empty = m_slots.size() - static_cast<std::size_t>(m_live);
    if (empty > 64 && empty > static_cast<std::size_t>(m_live))
        squeeze();
}

void ListRows::clear() {
    if (m_shown)
        m_shown->clear();
    m_slots.clear();
    m_tree.assign(1, 0);
    m_index.assign(16, NoSlot);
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
    if (slotOf(entry.key) != NoSlot)
        return;                               // listed already
    const std::size_t i = m_slots.size() + 1; // the new slot, 1-based
    // The new node counts the slots i - lowbit(i) + 1 to i: the new live one and those before
    // it that the node covers.
    m_tree.push_back(1 + liveBefore(i - 1) - liveBefore(i - lowbit(i)));
    m_slots.push_back(Slot{std::move(entry), true});
    ++m_live;
    index(static_cast<std::uint32_t>(i - 1));
    if (m_shown)
        m_shown->insert(static_cast<std::uint32_t>(i - 1));
}

void ListRows::squeeze() {
    std::deque<Slot> slots;
    std::vector<std::uint32_t> moved(m_slots.size(), NoSlot); // old slot -> new slot
    for (std::size_t old = 0; old < m_slots.size(); ++old)
        if (m_slots[old].live) {
            moved[old] = static_cast<std::uint32_t>(slots.size());
            slots.push_back(std::move(m_slots[old]));
        }
    m_slots = std::move(slots);
    if (m_shown)
        m_shown->renumber(moved);
    m_tree.assign(m_slots.size() + 1, 0);
    for (std::size_t i = 1; i < m_tree.size(); ++i) {
        m_tree[i] += 1;
        if (std::size_t parent = i + lowbit(i); parent < m_tree.size())
            m_tree[parent] += m_tree[i];
    }
    reindex(m_index.size());
}

void ListRows::setShownOrder(ListView::ShownOrder before) {
    m_before = std::move(before);
    m_shown.reset();
    if (!m_before)
        return;
    m_shown.emplace([this](std::uint32_t a, std::uint32_t b) {
        return shownBefore(m_slots[a].entry, a, m_slots[b].entry, b);
    });
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot)
        if (m_slots[slot].live)
            m_shown->insert(static_cast<std::uint32_t>(slot));
}

bool ListRows::shownBefore(const ListEntry& a, std::size_t slotA, const ListEntry& b,
                           std::size_t slotB) const {
    if (m_before(a, b))
        return true;
    if (m_before(b, a))
        return false;
    return slotA < slotB;
}

int ListRows::shownRow(int index) const {
    checkIndex(index);
    if (!m_shown)
        return index;
    return static_cast<int>(m_shown->rowOf(static_cast<std::uint32_t>(slotAt(index))));
}

int ListRows::shownRowOfNew(const ListEntry& entry) const {
    if (!m_shown)
        return m_live;
    const std::size_t slot = m_slots.size(); // the one it would take
    return static_cast<int>(m_shown->rank(
        [&](std::uint32_t other) { return shownBefore(m_slots[other].entry, other, entry, slot); }));
}

int ListRows::shownRowAfterReplacing(int index, const ListEntry& entry) const {
    checkIndex(index);
    if (!m_shown)
        return index;
    const std::size_t slot = slotAt(index);
    // Counted among all the entries, itself (as it is now) included when it comes before.
    const std::size_t before = m_shown->rank(
        [&](std::uint32_t other) { return shownBefore(m_slots[other].entry, other, entry, slot); });
    const bool itselfBefore = shownBefore(m_slots[slot].entry, slot, entry, slot);
    return static_cast<int>(before - (itselfBefore ? 1 : 0));
}

const ListEntry& ListRows::shownAt(int row) const {
    if (!m_shown)
        return at(row);
    if (row < 0 || row >= m_live)
        throw std::out_of_range("no list row " + std::to_string(row));
    return m_slots[m_shown->at(static_cast<std::size_t>(row))].entry;
}

std::size_t ListRows::home(std::string_view key) const {
    return std::hash<std::string_view>{}(key) & (m_index.size() - 1);
}

std::size_t ListRows::place(std::string_view key) const {
    const std::size_t mask = m_index.size() - 1;
    std::size_t at = home(key);
    while (m_index[at] != NoSlot && m_slots[m_index[at]].entry.key != key)
        at = (at + 1) & mask;
    return at;
}

void ListRows::index(std::uint32_t slot) {
    if (2 * (static_cast<std::size_t>(m_live) + 1) > m_index.size())
        reindex(2 * m_index.size()); // takes in the new slot, which is live already
    else
        m_index[place(m_slots[slot].entry.key)] = slot;
}

void ListRows::unindex(std::string_view key) {
    // Removal from a linear probing table: the entries after the hole that could not stay
    // where they are without it move back into it.
    const std::size_t mask = m_index.size() - 1;
    std::size_t hole = place(key);
    if (m_index[hole] == NoSlot)
        return;
    m_index[hole] = NoSlot;
    for (std::size_t next = (hole + 1) & mask; m_index[next] != NoSlot; next = (next + 1) & mask) {
        const std::size_t wanted = home(m_slots[m_index[next]].entry.key);
        // It stays when its home lies cyclically after the hole and no later than where it is.
        const bool stays =
            hole <= next ? (hole < wanted && wanted <= next) : (hole < wanted || wanted <= next);
        if (!stays) {
            m_index[hole] = m_index[next];
            m_index[next] = NoSlot;
            hole = next;
        }
    }
}

void ListRows::reindex(std::size_t size) {
    m_index.assign(size, NoSlot);
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot)
        if (m_slots[slot].live)
            m_index[place(m_slots[slot].entry.key)] = static_cast<std::uint32_t>(slot);
}

} // namespace parlox::platform
