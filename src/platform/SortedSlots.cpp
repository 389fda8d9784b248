/*
 * Keeps slot numbers sorted by m_less in consecutive sorted blocks. Insert and erase binary-search
 * the blocks by their last numbers, then search within the block found; a block grown past twice
 * BlockSize splits in two, and an emptied one is dropped. Rows count through the blocks in order.
 */
#include "platform/SortedSlots.h"

#include <stdexcept>
#include <string>

namespace parlox::platform {

// The first block whose last number does not come before `slot`, or m_blocks.size() when every
// last number does; partition_point can binary search because the blocks are in order.
std::size_t SortedSlots::blockFor(std::uint32_t slot) const {
    const auto block = std::partition_point(
        m_blocks.begin(), m_blocks.end(),
        [&](const std::vector<std::uint32_t>& each) { return m_less(each.back(), slot); });
    return static_cast<std::size_t>(block - m_blocks.begin());
}

void SortedSlots::insert(std::uint32_t slot) {
    ++m_size;
    if (m_blocks.empty()) {
        m_blocks.push_back({slot});
        return;
    }
    // After every block's last number it goes at the end of the last block.
    const std::size_t found = std::min(blockFor(slot), m_blocks.size() - 1);
    std::vector<std::uint32_t>& block = m_blocks[found];
    block.insert(std::lower_bound(block.begin(), block.end(), slot, m_less), slot);
    // A block of 2 * BlockSize + 1 numbers keeps the first BlockSize and hands the other BlockSize
    // + 1 to a new block placed after it.
    if (block.size() > 2 * BlockSize) {
        std::vector<std::uint32_t> upper(block.begin() + BlockSize, block.end());
        block.resize(BlockSize);
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(found) + 1,
                        std::move(upper));
    }
}

void SortedSlots::erase(std::uint32_t slot) {
    const std::size_t found = blockFor(slot);
    if (found == m_blocks.size())
        throw std::logic_error("erasing a number that is not kept");
    std::vector<std::uint32_t>& block = m_blocks[found];
    const auto at = std::lower_bound(block.begin(), block.end(), slot, m_less);
    if (at == block.end() || *at != slot)
        throw std::logic_error("erasing a number that is not kept");
    block.erase(at);
    --m_size;
    if (block.empty())
        m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(found));
}

// Subtracts each block's size until the row falls inside a block: row 5 over blocks of 3 and 4
// numbers is the second block's index 2.
std::uint32_t SortedSlots::at(std::size_t row) const {
    for (const std::vector<std::uint32_t>& block : m_blocks) {
        if (row < block.size())
            return block[row];
        row -= block.size();
    }
    throw std::out_of_range("no row " + std::to_string(row));
}

std::vector<std::uint32_t> SortedSlots::all() const {
    std::vector<std::uint32_t> slots;
    slots.reserve(m_size);
    for (const std::vector<std::uint32_t>& block : m_blocks)
        slots.insert(slots.end(), block.begin(), block.end());
    return slots;
}

void SortedSlots::assignSorted(const std::vector<std::uint32_t>& sorted) {
    m_blocks.clear();
    for (std::size_t start = 0; start < sorted.size(); start += BlockSize)
        m_blocks.emplace_back(sorted.begin() + static_cast<std::ptrdiff_t>(start),
                              sorted.begin() + static_cast<std::ptrdiff_t>(
                                                   std::min(sorted.size(), start + BlockSize)));
    m_size = sorted.size();
}

// Blocks are not re-sorted, so the order holds only if the new numbers order as the old ones did.
void SortedSlots::renumber(const std::vector<std::uint32_t>& newSlot) {
    for (std::vector<std::uint32_t>& block : m_blocks)
        for (std::uint32_t& slot : block)
            slot = newSlot[slot];
}

} // namespace parlox::platform
