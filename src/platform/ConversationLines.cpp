#include "platform/ConversationLines.h"

#include <algorithm>

namespace parlox::platform {

namespace {

std::size_t rgbKey(const std::optional<Rgb>& colour) {
    if (!colour)
        return 0;
    return (std::size_t{1} << 24) | (std::size_t{colour->red} << 16) |
           (std::size_t{colour->green} << 8) | colour->blue;
}

} // namespace

std::size_t ConversationLines::StyleHash::operator()(const TextStyle& style) const {
    std::size_t key = rgbKey(style.foreground);
    key = key * 0x9E3779B97F4A7C15ull + rgbKey(style.background);
    key = key * 0x9E3779B97F4A7C15ull + static_cast<std::size_t>(style.pointSize);
    return key * 4 + (style.bold ? 2 : 0) + (style.underline ? 1 : 0);
}

ConversationLines::ConversationLines(std::size_t maxLines)
    : m_maxLines(std::max<std::size_t>(maxLines, 1)) {
    m_styles.push_back(TextStyle{});
    m_styleIds.emplace(TextStyle{}, 0);
    clear();
}

std::uint32_t ConversationLines::styleId(const TextStyle& style) {
    // Runs of one style tend to follow each other (a nick, then its message, line after line).
    if (m_styles[m_lastStyleId] == style)
        return m_lastStyleId;
    auto [found, added] =
        m_styleIds.try_emplace(style, static_cast<std::uint32_t>(m_styles.size()));
    if (added)
        m_styles.push_back(style);
    m_lastStyleId = found->second;
    return m_lastStyleId;
}

void ConversationLines::appendText(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty())
        return;
    Block& block = m_blocks.back();
    const std::uint32_t id = styleId(style);
    block.text.append(utf8);
    const auto end = static_cast<std::uint32_t>(block.text.size() - m_openLineStart);
    // A run in the style of the one before extends it.
    if (block.spans.size() > block.spanStarts.back() && block.spans.back().kind == id)
        block.spans.back().end = end;
    else
        block.spans.push_back({end, id});
}

void ConversationLines::appendPicture(int number) {
    Block& block = m_blocks.back();
    const auto end = static_cast<std::uint32_t>(block.text.size() - m_openLineStart);
    block.spans.push_back({end, PictureBit | static_cast<std::uint32_t>(number)});
}

void ConversationLines::openBlock() {
    if (!m_blocks.empty()) {
        // A full block never grows again: give back what the doubling of its buffers left over.
        Block& full = m_blocks.back();
        full.text.shrink_to_fit();
        full.spans.shrink_to_fit();
    }
    Block& block = m_blocks.emplace_back();
    block.textStarts.reserve(BlockLines);
    block.spanStarts.reserve(BlockLines);
}

void ConversationLines::endLine() {
    if (m_blocks.back().textStarts.size() == BlockLines)
        openBlock();
    Block& block = m_blocks.back();
    m_openLineStart = static_cast<std::uint32_t>(block.text.size());
    block.textStarts.push_back(m_openLineStart);
    block.spanStarts.push_back(static_cast<std::uint32_t>(block.spans.size()));
    ++m_count;
    if (m_count > m_maxLines) {
        ++m_first;
        --m_count;
        if (m_first - m_blockBase == BlockLines) {
            m_blocks.pop_front();
            m_blockBase += BlockLines;
        }
    }
}

void ConversationLines::clear() {
    const std::uint64_t next = m_blocks.empty() ? 0 : lastNumber() + 1;
    m_blocks.clear();
    openBlock();
    Block& block = m_blocks.back();
    block.textStarts.push_back(0);
    block.spanStarts.push_back(0);
    m_blockBase = m_first = next;
    m_count = 1;
    m_openLineStart = 0;
}

ConversationLines::Line ConversationLines::line(std::uint64_t number) const {
    const std::uint64_t index = number - m_blockBase;
    const Block& block = m_blocks[index / BlockLines];
    const std::size_t i = index % BlockLines;
    const bool last = i + 1 == block.textStarts.size();
    const std::size_t textStart = block.textStarts[i];
    const std::size_t textEnd = last ? block.text.size() : block.textStarts[i + 1];
    const std::size_t spanStart = block.spanStarts[i];
    const std::size_t spanEnd = last ? block.spans.size() : block.spanStarts[i + 1];
    return {std::string_view(block.text).substr(textStart, textEnd - textStart),
            std::span<const Span>(block.spans).subspan(spanStart, spanEnd - spanStart)};
}

std::string ConversationLines::plainText() const {
    std::string all;
    for (std::uint64_t number = m_first; number <= lastNumber(); ++number) {
        if (number != m_first)
            all += '\n';
        all += line(number).text;
    }
    return all;
}

} // namespace parlox::platform
