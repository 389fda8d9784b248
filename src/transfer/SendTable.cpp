/*
 * Hands out slots 1 to 2000 in turn from a counter, skipping taken ones, and stores one entry per
 * slot in a vector grown on demand.
 */
#include "transfer/SendTable.h"

namespace parlox::transfer {

int SendTable::take() {
    // At most Slots tries, each advancing the counter once: any single free slot is reached, and
    // when all are taken it returns 0 with the counter back where it started.
    for (int tried = 0; tried < Slots; ++tried) {
        int slot = m_counter + 1;
        if (slot > Slots)
            slot = 1;
        m_counter = slot;
        if (m_rows.size() < static_cast<std::size_t>(slot))
            m_rows.resize(slot);
        if (!m_rows[slot - 1].taken) {
            m_rows[slot - 1].taken = true;
            return slot;
        }
    }
    return 0;
}

void SendTable::release(int slot) {
    if (slot >= 1 && static_cast<std::size_t>(slot) <= m_rows.size())
        m_rows[slot - 1].taken = false;
}

bool SendTable::taken(int slot) const {
    return slot >= 1 && static_cast<std::size_t>(slot) <= m_rows.size() && m_rows[slot - 1].taken;
}

void SendTable::write(int slot, SendEntry entry) {
    if (slot < 1 || slot > Slots)
        return;
    if (m_rows.size() < static_cast<std::size_t>(slot))
        m_rows.resize(slot);
    m_rows[slot - 1].entry = std::move(entry);
    m_rows[slot - 1].written = true;
}

const SendEntry* SendTable::entry(int slot) const {
    if (slot < 1 || static_cast<std::size_t>(slot) > m_rows.size() || !m_rows[slot - 1].written)
        return nullptr;
    return &m_rows[slot - 1].entry;
}

} // namespace parlox::transfer
