#pragma once

#include "platform/TextStyle.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace parlox::platform {

// The text of a conversation view: lines of styled text spans and pictures, kept compactly so
// that a view holding a long flood costs little more than its text.
//
// Lines are numbered from the first line ever appended; numbers stay the same when old lines
// are dropped, so a view can key its caches and its selection by them. The last line is the
// open line that appends go to; there is always one (possibly empty).
//
// Lines are stored in blocks of BlockLines: one text buffer and one span array per block, and
// two offsets per line, so a line costs its UTF-8 text plus 8 bytes per span plus 8 bytes.
// Dropping the oldest lines frees whole blocks.
class ConversationLines {
public:
    // Lines per storage block.
    static constexpr std::size_t BlockLines = 256;
    // Marks a span that is a picture; the low bits hold the picture number.
    static constexpr std::uint32_t PictureBit = 0x80000000u;

    // One span of a line: text in one style up to `end`, or a picture (no text of its own).
    struct Span {
        std::uint32_t end = 0;  // byte offset in the line's text where the span ends
        std::uint32_t kind = 0; // a style id, or PictureBit | picture number
        bool isPicture() const { return (kind & PictureBit) != 0; }
        int picture() const { return static_cast<int>(kind & ~PictureBit); }
    };

    struct Line {
        std::string_view text; // UTF-8, pictures not included
        std::span<const Span> spans;
    };

    // Keeps at most `maxLines` lines (at least 1), dropping the oldest beyond that.
    explicit ConversationLines(std::size_t maxLines);

    // Appends UTF-8 text without line breaks to the open line.
    void appendText(std::string_view utf8, const TextStyle& style);
    // Appends a picture to the open line.
    void appendPicture(int number);
    // Ends the open line and opens a new, empty one.
    void endLine();
    // Drops every line, leaving one empty open line. Numbers go on from where they were.
    void clear();

    std::uint64_t firstNumber() const { return m_first; }
    // The number of the open line.
    std::uint64_t lastNumber() const { return m_first + m_count - 1; }
    std::size_t size() const { return m_count; }
    std::size_t maxLines() const { return m_maxLines; }
    // Line `number`, which must lie between firstNumber() and lastNumber().
    Line line(std::uint64_t number) const;

    // Every line's text joined by "\n", pictures left out.
    std::string plainText() const;

    const TextStyle& style(std::uint32_t id) const { return m_styles[id]; }
    std::size_t styleCount() const { return m_styles.size(); }

private:
    struct Block {
        std::string text;
        std::vector<Span> spans;
        std::vector<std::uint32_t> textStarts; // per line, into text
        std::vector<std::uint32_t> spanStarts; // per line, into spans
    };
    struct StyleHash {
        std::size_t operator()(const TextStyle& style) const;
    };

    std::uint32_t styleId(const TextStyle& style);
    void openBlock();

    std::size_t m_maxLines;
    std::deque<Block> m_blocks;
    std::uint64_t m_blockBase = 0; // number of the first line of m_blocks.front()
    std::uint64_t m_first = 0;     // number of the oldest line kept
    std::size_t m_count = 0;
    std::uint32_t m_openLineStart = 0; // where the open line's text starts in its block

    std::vector<TextStyle> m_styles;
    std::unordered_map<TextStyle, std::uint32_t, StyleHash> m_styleIds;
    std::uint32_t m_lastStyleId = 0;
};

} // namespace parlox::platform
