#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace parlox::platform {

// Numbers (the slots of a list's entries) kept in an order that a comparison gives, as a row of
// sorted blocks of at most a few hundred numbers: finding a number's row, inserting and removing
// one look at one block and at the blocks' sizes, so a list of tens of thousands changes number
// by number without stalling, and an insertion or removal moves no more than one block.
class SortedSlots {
public:
    // A strict total order over the numbers (it may read what they stand for).
    using Less = std::function<bool(std::uint32_t a, std::uint32_t b)>;

    explicit SortedSlots(Less less) : m_less(std::move(less)) {}

    std::size_t size() const { return m_size; }
    // Inserts a number that is not there yet.
    void insert(std::uint32_t slot);
    // Removes a number, found by the order: call it before what it stands for changes.
    void erase(std::uint32_t slot);
    // The row of a number that is there.
    std::size_t rowOf(std::uint32_t slot) const {
        return rank([&](std::uint32_t other) { return m_less(other, slot); });
    }
    // The number at a row below size().
    std::uint32_t at(std::size_t row) const;
    // How many numbers come before a value: `before(n)` says whether n does, and must hold for
    // every number up to some row and for none after it.
    template <class Before>
    std::size_t rank(Before before) const {
        // The first block whose last number is not before the value, found by halving; then the
        // blocks' sizes before it (adding a few hundred sizes costs less than one comparison
        // per block would).
        const auto block = std::partition_point(
            m_blocks.begin(), m_blocks.end(),
            [&](const std::vector<std::uint32_t>& each) { return before(each.back()); });
        std::size_t row = 0;
        for (auto each = m_blocks.begin(); each != block; ++each)
            row += each->size();
        if (block != m_blocks.end())
            row += static_cast<std::size_t>(
                std::partition_point(block->begin(), block->end(), before) - block->begin());
        return row;
    }
    void clear() {
        m_blocks.clear();
        m_size = 0;
    }
    // Every number in order.
    std::vector<std::uint32_t> all() const;
    // Replaces the numbers by these, which are in order already.
    void assignSorted(const std::vector<std::uint32_t>& sorted);
    // Gives every number its new value, newSlot[old], keeping the order (the values keep the
    // numbers' order among themselves).
    void renumber(const std::vector<std::uint32_t>& newSlot);

private:
    static constexpr std::size_t BlockSize = 256;

    // The block that holds the number, or would: the first whose last number is not before it.
    std::size_t blockFor(std::uint32_t slot) const;

    std::vector<std::vector<std::uint32_t>> m_blocks;
    std::size_t m_size = 0;
    Less m_less;
};

} // namespace parlox::platform
