/*
 * Writes the received length most significant byte first; with width 4, 300 becomes the bytes 0,
 * 0, 1, 44.
 */
#include "transfer/Acknowledgement.h"

namespace parlox::transfer {

std::string acknowledgement(std::uint64_t fileLength, std::uint64_t announcedSize) {
    const int width = announcedSize > 0xFFFFFFFFu ? 8 : 4;
    std::string bytes(width, '\0');
    for (int i = 0; i < width; ++i)
        bytes[i] = static_cast<char>((fileLength >> (8 * (width - 1 - i))) & 0xFF);
    return bytes;
}

} // namespace parlox::transfer
