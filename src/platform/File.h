#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace parlox::platform {

// An open file of raw bytes, with one position that reading and writing move on. Closed when
// destroyed.
class File {
public:
    virtual ~File() = default;
    // The file's length in bytes.
    virtual std::uint64_t length() const = 0;
    // Writes at the position; returns whether every byte was written.
    virtual bool write(std::string_view bytes) = 0;
    // Reads at most `count` bytes from the position; fewer at the end of the file.
    virtual std::string read(std::size_t count) = 0;
    // Hands what was written on to the operating system; returns whether it took every byte.
    // A write may be held in memory until then, so a full disk may only show here.
    virtual bool flush() = 0;
    // Whether the last write or flush that failed found no room left: the disk, or the user's
    // share of it, is full.
    virtual bool diskFull() const = 0;
};

} // namespace parlox::platform
