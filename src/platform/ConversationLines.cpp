/*
 * Stores a conversation's shown lines compactly. Text goes into blocks of BlockLines pieces, each
 * block holding one byte buffer and style spans that index a shared table of distinct styles. A
 * line that outgrows a piece continues in further pieces marked continued. Piece numbers only
 * grow, and m_blockBase maps a number to its block. Appending text, appending a picture and ending
 * a line each finish in dropOldLines, which removes whole oldest lines past the line or byte limit
 * and frees emptied blocks.
 */
#include "platform/ConversationLines.h"

#include <algorithm>

namespace parlox::platform {

namespace {

// An absent colour gives 0 and a present one sets bit 24 above its three bytes, so no colour
// shares a key with no colour.
std::size_t rgbKey(const std::optional<Rgb>& colour) {
    if (!colour)
        return 0;
    return (std::size_t{1} << 24) | (std::size_t{colour->red} << 16) |
           (std::size_t{colour->green} << 8) | colour->blue;
}

bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

// The two colours and the point size are mixed by multiply-and-add, then the six flags fill the
// low six bits of the result.
std::size_t ConversationLines::StyleHash::operator()(const TextStyle& style) const {
    std::size_t key = rgbKey(style.foreground);
    key = key * 0x9E3779B97F4A7C15ull + rgbKey(style.background);
    key = key * 0x9E3779B97F4A7C15ull + static_cast<std::size_t>(style.pointSize);
    return key * 64 + (style.strikethrough ? 32 : 0) + (style.bold ? 16 : 0) +
           (style.underline ? 8 : 0) + (style.italic ? 4 : 0) + (style.monospace ? 2 : 0) +
           (style.reverse ? 1 : 0);
}

// At least one line is kept whatever maxLines says. Style 0 is the default style, entered in both
// the table and the index before clear() opens the first piece.
ConversationLines::ConversationLines(std::size_t maxLines, std::size_t maxBytes)
    : m_maxLines(std::max<std::size_t>(maxLines, 1)), m_maxBytes(maxBytes) {
    m_styles.push_back(TextStyle{});
    m_styleIds.emplace(TextStyle{}, 0);
    clear();
}

std::uint32_t ConversationLines::styleId(const TextStyle& style) {
    // Runs of one style tend to follow each other (a nick, then its message, line after line).
    if (m_styles[m_lastStyleId] == style)
        return m_lastStyleId;
    // try_emplace proposes the next free id; a style seen before keeps its own id, so each
    // distinct style is stored once.
    auto [found, added] =
        m_styleIds.try_emplace(style, static_cast<std::uint32_t>(m_styles.size()));
    if (added)
        m_styles.push_back(style);
    m_lastStyleId = found->second;
    return m_lastStyleId;
}

std::size_t ConversationLines::fittingBytes(std::string_view utf8) const {
    // Room is counted from the open piece's start, so a piece holds at most PieceBytes text bytes
    // across all the runs appended to it.
    const std::size_t used = m_blocks.back().text.size() - m_openPieceStart;
    const std::size_t room = PieceBytes - std::min(used, PieceBytes);
    if (utf8.size() <= room)
        return utf8.size();
    // After the last blank near the bound, so that a word is not split between two pieces...
    const std::size_t nearest = room > CutSearchBytes ? room - CutSearchBytes : 0;
    // The cut falls just after the last blank within CutSearchBytes of the bound. Without such a
    // blank and with less than CutSearchBytes of room left, 0 is returned, and appendText starts a
    // new piece rather than split a word.
    for (std::size_t at = room; at > nearest; --at)
        if (utf8[at - 1] == ' ')
            return at;
    // ...or where the text before ends, when that is near the bound too...
    if (room < CutSearchBytes)
        return 0;
    // ...else at the bound, but never inside a character (bytes that are not UTF-8 are cut
    // anywhere: the piece must take something).
    std::size_t at = room;
    // Steps back at most to room - 4, to the start of the character the bound falls in. If it
    // still lands on a continuation byte, the bytes are not UTF-8 and the cut stays at room.
    while (at > room - 4 && isUtf8Continuation(utf8[at]))
        --at;
    return isUtf8Continuation(utf8[at]) ? room : at;
}

void ConversationLines::appendText(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty())
        return;
    const std::uint32_t id = styleId(style);
    while (!utf8.empty()) {
        // Zero means the open piece has too little room: a continued piece is opened and the same
        // text is fitted again, now with a whole piece of room.
        std::size_t length = fittingBytes(utf8);
        if (length == 0) {
            openPiece(true);
            continue;
        }
        Block& block = m_blocks.back();
        block.text.append(utf8.substr(0, length));
        utf8.remove_prefix(length);
        m_bytes += length;
        // Span ends are stored relative to the piece's start, so a piece's spans read the same
        // wherever the piece lies in the block's buffer.
        const auto end = static_cast<std::uint32_t>(block.text.size() - m_openPieceStart);
        // A run in the style of the one before extends it.
        if (block.spans.size() > block.spanStarts.back() && block.spans.back().kind == id) {
            block.spans.back().end = end;
        } else {
            // Each new span adds its size to the byte count that dropOldLines limits.
            block.spans.push_back({end, id});
            m_bytes += sizeof(Span);
        }
    }
    dropOldLines();
}

void ConversationLines::appendPicture(int number) {
    // A piece holds at most PiecePictures pictures; one more continues the line in a new piece.
    if (m_openPiecePictures == PiecePictures)
        openPiece(true);
    Block& block = m_blocks.back();
    const auto end = static_cast<std::uint32_t>(block.text.size() - m_openPieceStart);
    // A picture takes no text: its span ends where the text so far ends, and its number is stored
    // in the span's kind, marked by PictureBit.
    block.spans.push_back({end, PictureBit | static_cast<std::uint32_t>(number)});
    m_bytes += sizeof(Span);
    ++m_openPiecePictures;
    dropOldLines();
}

void ConversationLines::openBlock() {
    if (!m_blocks.empty()) {
        // A full block never grows again: give back what the doubling of its buffers left over.
        Block& full = m_blocks.back();
        full.text.shrink_to_fit();
        full.spans.shrink_to_fit();
    }
    Block& block = m_blocks.emplace_back();
    // Reserving BlockLines entries means a block's per-piece arrays are not reallocated as pieces
    // are added.
    block.textStarts.reserve(BlockLines);
    block.spanStarts.reserve(BlockLines);
    block.continued.reserve(BlockLines);
}

void ConversationLines::openPiece(bool continued) {
    // A block holds BlockLines pieces, so the next piece starts a new block; line() relies on this
    // to find a piece by division.
    if (m_blocks.back().textStarts.size() == BlockLines)
        openBlock();
    Block& block = m_blocks.back();
    // The open piece is always the last one in the last block and runs to the end of that block's
    // text and spans.
    m_openPieceStart = static_cast<std::uint32_t>(block.text.size());
    m_openPiecePictures = 0;
    block.textStarts.push_back(m_openPieceStart);
    block.spanStarts.push_back(static_cast<std::uint32_t>(block.spans.size()));
    block.continued.push_back(continued);
    ++m_pieces;
}

bool ConversationLines::openLineEmpty() const {
    const Block& block = m_blocks.back();
    // A continued piece does not count as an empty line, since it belongs to the line before it.
    return !block.continued.back() && block.text.size() == m_openPieceStart &&
           block.spans.size() == block.spanStarts.back();
}

void ConversationLines::endLine() {
    // A line end opens a fresh piece not marked continued, which becomes the new open line that
    // m_lines counts.
    openPiece(false);
    ++m_lines;
    dropOldLines();
}

void ConversationLines::dropOldLines() {
    // The bytes alone never drop the last line, so one very long line can keep m_bytes above
    // m_maxBytes.
    while (size() > m_maxLines || (m_bytes > m_maxBytes && size() > 1)) {
        // The oldest line with all its pieces (never the newest line shown, nor the open line).
        do {
            const Line piece = line(m_first);
            m_bytes -= piece.text.size() + piece.spans.size() * sizeof(Span);
            ++m_first;
            --m_pieces;
        } while (line(m_first).continued);
        --m_lines;
    }
    // A block is freed only once every piece in it is gone; m_blockBase then moves on by a whole
    // block.
    while (m_first - m_blockBase >= BlockLines) {
        m_blocks.pop_front();
        m_blockBase += BlockLines;
    }
}

void ConversationLines::clear() {
    // Numbers keep growing across a clear, so a number taken before it never names a piece added
    // after it.
    const std::uint64_t next = m_blocks.empty() ? 0 : lastNumber() + 1;
    m_blocks.clear();
    openBlock();
    m_blockBase = m_first = next;
    m_pieces = 0;
    m_bytes = 0;
    openPiece(false);
    // The one open, empty line left counts as a line.
    m_lines = 1;
}

ConversationLines::Line ConversationLines::line(std::uint64_t number) const {
    // The offset from m_blockBase splits into a block index and a piece within it. The last piece
    // in a block runs to the end of the block's text and spans, since no next start bounds it.
    const std::uint64_t index = number - m_blockBase;
    const Block& block = m_blocks[index / BlockLines];
    const std::size_t i = index % BlockLines;
    const bool last = i + 1 == block.textStarts.size();
    const std::size_t textStart = block.textStarts[i];
    const std::size_t textEnd = last ? block.text.size() : block.textStarts[i + 1];
    const std::size_t spanStart = block.spanStarts[i];
    const std::size_t spanEnd = last ? block.spans.size() : block.spanStarts[i + 1];
    return {std::string_view(block.text).substr(textStart, textEnd - textStart),
            std::span<const Span>(block.spans).subspan(spanStart, spanEnd - spanStart),
            block.continued[i]};
}

std::string
ConversationLines::plainText(const std::function<std::string_view(int)>& pictureText) const {
    std::string all;
    for (std::uint64_t number = m_first; number <= lastNumber(); ++number) {
        const Line piece = line(number);
        // Pieces marked continued join their line with nothing between them, so only the start of
        // a new line adds a newline.
        if (number != m_first && !piece.continued)
            all += '\n';
        if (!pictureText) {
            all += piece.text;
            continue;
        }
        // A picture's span ends where the text before it ends.
        std::size_t written = 0;
        // Each picture's text goes where its span ends, between the text before the picture and
        // the text after it.
        for (const Span& span : piece.spans) {
            if (!span.isPicture())
                continue;
            all += piece.text.substr(written, span.end - written);
            written = span.end;
            all += pictureText(span.picture());
        }
        all += piece.text.substr(written);
    }
    return all;
}

} // namespace parlox::platform
