#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace parlox::transfer {

// One send: written by the Send command, read by the sending window of its slot when the peer
// connects.
struct SendEntry {
    std::string nick;           // the target nick
    std::string address;        // the program's own address number
    std::filesystem::path path; // the chosen file
    std::uint64_t size = 0;     // the file's length when it was chosen
};

// The slot counter and the send table shared by the sending windows. Slots run from 1 to 2000
// and then start again at 1. A slot stays taken while its window is open, so that the counter
// passes over it when it comes round: a waiting window never finds its entry replaced by a
// later send. Entries are kept after their windows close, until their slot is used again.
class SendTable {
public:
    static constexpr int Slots = 2000;

    // Advances the counter to the next slot that is not taken and takes it; 0 when all 2000
    // are taken.
    int take();
    // The slot's window has closed: the counter may use the slot again.
    void release(int slot);
    bool taken(int slot) const;

    void write(int slot, SendEntry entry);
    // The slot's entry; null for a slot never written.
    const SendEntry* entry(int slot) const;

    // The last slot the counter gave, 0 before the first.
    int counter() const { return m_counter; }

private:
    struct Row {
        SendEntry entry;
        bool written = false;
        bool taken = false;
    };

    int m_counter = 0;
    std::vector<Row> m_rows; // [slot - 1], as far as the highest slot used
};

} // namespace parlox::transfer
