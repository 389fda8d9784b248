#pragma once

#include <cstdint>
#include <string>

namespace parlox::transfer {

// The acknowledgement a receiver sends after each arrival of data: the length of the file
// received so far, most significant byte first. Four bytes (the length modulo 2^32) while the
// announced size fits in 32 bits, as every DCC sender reads it; eight bytes for larger files,
// whose lengths four bytes cannot hold.
std::string acknowledgement(std::uint64_t fileLength, std::uint64_t announcedSize);

} // namespace parlox::transfer
