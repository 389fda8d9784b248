#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace parlox::transfer {

// Reads the acknowledgements a receiver sends back while a file goes out: each one the count of
// bytes it has so far, most significant byte first. Receivers send four bytes while the file's
// size fits in 32 bits. Above that, some send eight bytes and others still four (the count
// modulo 2^32); the first value read as eight bytes tells them apart, since a true count never
// exceeds what was sent, while two four-byte counts read as one always do. A four-byte count
// of a large file is taken as the largest count up to what was sent that has those low bits.
class AcknowledgementReader {
public:
    explicit AcknowledgementReader(std::uint64_t fileSize);

    // Takes bytes as they arrive, `sent` being the number of bytes sent so far. Pieces of an
    // acknowledgement wait for the rest.
    void take(std::string_view bytes, std::uint64_t sent);

    // The count of the latest whole acknowledgement; 0 before the first.
    std::uint64_t acknowledged() const { return m_acknowledged; }
    // The width of the acknowledgements, 4 or 8.
    int width() const { return m_width; }

private:
    std::uint64_t valueAt(std::size_t at, int width) const;

    std::string m_pending;
    std::uint64_t m_acknowledged = 0;
    int m_width;
    bool m_widthKnown;
};

} // namespace parlox::transfer
