/*
 * Collects incoming bytes and decodes each whole count at the current width, keeping the latest.
 * For files above 32 bits, the first eight buffered bytes fix the width before any count is read.
 */
#include "transfer/AcknowledgementReader.h"

namespace parlox::transfer {

namespace {

constexpr std::uint64_t Low32 = 0xFFFFFFFFu;

} // namespace

AcknowledgementReader::AcknowledgementReader(std::uint64_t fileSize)
    : m_width(fileSize > Low32 ? 8 : 4), m_widthKnown(fileSize <= Low32) {}

std::uint64_t AcknowledgementReader::valueAt(std::size_t at, int width) const {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(m_pending[at + i]);
    return value;
}

void AcknowledgementReader::take(std::string_view bytes, std::uint64_t sent) {
    m_pending.append(bytes);
    std::size_t at = 0;
    while (m_pending.size() - at >= static_cast<std::size_t>(m_width)) {
        if (!m_widthKnown) {
            m_widthKnown = true;
            // m_width is still 8 here, so the loop has made sure eight bytes are buffered.
            if (valueAt(at, 8) > sent)
                m_width = 4;
            // Nothing is consumed; the loop checks again with the width now decided.
            continue;
        }
        std::uint64_t value = valueAt(at, m_width);
        at += m_width;
        if (m_width == 4 && sent > Low32) {
            // The low 32 bits of a count of a file above 4 GiB.
            value |= sent & ~Low32;
            // With sent 0x100000100, the low bits 0x50 give 0x100000050. The low bits 0x200 would
            // give 0x100000200, which exceeds sent, so the count drops by 2^32 to 0x200.
            if (value > sent)
                value -= Low32 + 1;
        }
        m_acknowledged = value;
    }
    // Bytes of an incomplete count stay in m_pending for the next call.
    m_pending.erase(0, at);
}

} // namespace parlox::transfer
