#pragma once

#include "platform/TextStyle.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace parlox::platform {

// The text of a conversation view: lines of styled text spans and pictures, kept compactly so
// that a view holding a long flood costs little more than its text.
//
// A line longer than PieceBytes, or holding more than PiecePictures pictures, is kept as
// consecutive pieces, each within those bounds: a view lays out and scrolls piece by piece, so
// that no line a server sends can make one layout arbitrarily slow. A piece is cut after a
// blank where one lies near the bound, and never inside a UTF-8 sequence. Every piece but a
// line's first says it continues the line before it; the text joined back is the line whole.
//
// Pieces are numbered from the first ever appended; numbers stay the same when old lines are
// dropped, so a view can key its caches and its selection by them. The last piece belongs to
// the open line that appends go to; there is always one (possibly empty). At most `maxLines`
// lines are kept: the lines shown, that is every ended line, and the open line once it holds
// something. Older lines are also dropped while the lines kept cost more than `maxBytes` (text
// and spans; the newest line shown always stays), so that lines of a size no server really
// sends cannot make a view hold much more memory than that.
//
// Pieces are stored in blocks of BlockLines: one text buffer and one span array per block, and
// two offsets per piece, so a line costs its UTF-8 text plus 8 bytes per span plus 8 bytes.
// Dropping the oldest lines frees whole blocks.
class ConversationLines {
public:
    // Pieces per storage block.
    static constexpr std::size_t BlockLines = 256;
    // Most text bytes in one piece, and how far back from that bound a blank is looked for to
    // cut at.
    static constexpr std::size_t PieceBytes = 2048;
    static constexpr std::size_t CutSearchBytes = 256;
    // Most pictures in one piece.
    static constexpr std::size_t PiecePictures = 64;
    // Marks a span that is a picture; the low bits hold the picture number.
    static constexpr std::uint32_t PictureBit = 0x80000000u;

    // One span of a line: text in one style up to `end`, or a picture (no text of its own).
    struct Span {
        std::uint32_t end = 0;  // byte offset in the piece's text where the span ends
        std::uint32_t kind = 0; // a style id, or PictureBit | picture number
        bool isPicture() const { return (kind & PictureBit) != 0; }
        int picture() const { return static_cast<int>(kind & ~PictureBit); }
    };

    // One piece of a line (the whole line when it is short).
    struct Line {
        std::string_view text; // UTF-8, pictures not included
        std::span<const Span> spans;
        bool continued = false; // continues the line of the piece before it
    };

    // Keeps at most `maxLines` shown lines (at least 1) costing at most `maxBytes`, dropping
    // the oldest beyond that.
    explicit ConversationLines(std::size_t maxLines,
                               std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

    // Appends UTF-8 text without line breaks to the open line.
    void appendText(std::string_view utf8, const TextStyle& style);
    // Appends a picture to the open line.
    void appendPicture(int number);
    // Ends the open line and opens a new, empty one.
    void endLine();
    // Drops every line, leaving one empty open line. Numbers go on from where they were.
    void clear();

    // The number of the oldest piece kept (the first piece of a line).
    std::uint64_t firstNumber() const { return m_first; }
    // The number of the open line's last piece.
    std::uint64_t lastNumber() const { return m_first + m_pieces - 1; }
    // Lines shown: every ended line, and the open line unless it is empty.
    std::size_t size() const { return m_lines - (openLineEmpty() ? 1 : 0); }
    std::size_t maxLines() const { return m_maxLines; }
    // What the lines kept cost: their text and 8 bytes per span.
    std::size_t bytes() const { return m_bytes; }
    // Piece `number`, which must lie between firstNumber() and lastNumber().
    Line line(std::uint64_t number) const;

    // Every line's text joined by "\n", pictures left out, or written as `pictureText` names
    // them when it is given.
    std::string plainText(const std::function<std::string_view(int)>& pictureText = {}) const;

    const TextStyle& style(std::uint32_t id) const { return m_styles[id]; }
    std::size_t styleCount() const { return m_styles.size(); }

private:
    struct Block {
        std::string text;
        std::vector<Span> spans;
        std::vector<std::uint32_t> textStarts; // per piece, into text
        std::vector<std::uint32_t> spanStarts; // per piece, into spans
        std::vector<bool> continued;           // per piece
    };
    struct StyleHash {
        std::size_t operator()(const TextStyle& style) const;
    };

    std::uint32_t styleId(const TextStyle& style);
    void openBlock();
    // Starts a new piece: of a new line, or continuing the open one.
    void openPiece(bool continued);
    bool openLineEmpty() const;
    // How many bytes of the front of `utf8` go into the open piece; 0 when the piece is to end
    // before them.
    std::size_t fittingBytes(std::string_view utf8) const;
    void dropOldLines();

    std::size_t m_maxLines;
    std::size_t m_maxBytes;
    std::size_t m_bytes = 0;
    std::deque<Block> m_blocks;
    std::uint64_t m_blockBase = 0;      // number of the first piece of m_blocks.front()
    std::uint64_t m_first = 0;          // number of the oldest piece kept
    std::size_t m_pieces = 0;           // pieces kept
    std::size_t m_lines = 0;            // lines kept, the open one included
    std::uint32_t m_openPieceStart = 0; // where the open piece's text starts in its block
    std::size_t m_openPiecePictures = 0;

    std::vector<TextStyle> m_styles;
    std::unordered_map<TextStyle, std::uint32_t, StyleHash> m_styleIds;
    std::uint32_t m_lastStyleId = 0;
};

} // namespace parlox::platform
