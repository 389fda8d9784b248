// Any bytes as conversation lines: rendered to runs and pictures and written into the line model
// a conversation view keeps. Whatever the input, the runs show no control characters but the
// line break that ends them, every line written adds one line to the model up to its cap, each
// piece of the model stays within its bounds, a line joined back from its pieces is the text
// that was rendered, and the line with its colours removed holds no formatting code.
//
// The first byte sets the model's cap (1 to 8 lines), whether its bytes are bounded too, whether
// the rest is cut into lines after each LF (else it is one line), whether each line starts with
// the prefix of lines built from words, and whether each line is repeated to more than a piece
// holds (so that short inputs reach the model's pieces and the bound on pictures).
#include "conversation/FormattingCodes.h"
#include "conversation/LineRenderer.h"
#include "conversation/RichText.h"
#include "platform/ConversationLines.h"
#include "platform/RichTextView.h"
#include "platform/TextDecoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using parlox::conversation::LineItem;
using parlox::platform::ConversationLines;
namespace codes = parlox::conversation::codes;

// What a repeated line grows to: a piece and then some, enough for the cut after a blank.
constexpr std::size_t RepeatedBytes =
    ConversationLines::PieceBytes + ConversationLines::CutSearchBytes;

void check(bool holds) {
    if (!holds)
        std::abort();
}

bool isShownControl(char c) {
    return static_cast<unsigned char>(c) < 32 && c != '\t';
}

// Writes runs into the line model as the conversation view does (decoded to UTF-8, LF ending
// the line, CR dropped), but keeps every other control character as it stands, so that one the
// renderer let through shows in the model's text.
class LineModelView : public parlox::platform::RichTextView {
public:
    explicit LineModelView(ConversationLines& lines) : m_lines(lines) {}

    void insertText(std::string_view bytes, const parlox::platform::TextStyle& style) override {
        const std::string text = parlox::platform::toDisplayUtf8(bytes);
        std::size_t start = 0;
        for (std::size_t at = 0; at <= text.size(); ++at) {
            if (at < text.size() && text[at] != '\r' && text[at] != '\n')
                continue;
            m_lines.appendText(std::string_view(text).substr(start, at - start), style);
            if (at < text.size() && text[at] == '\n')
                m_lines.endLine();
            start = at + 1;
        }
    }
    void insertPicture(int number) override { m_lines.appendPicture(number); }
    void setText(std::string_view bytes, const parlox::platform::TextStyle& style) override {
        m_lines.clear();
        insertText(bytes, style);
    }
    std::string plainText() const override { return m_lines.plainText(); }
    std::string textWithPictures(const PictureText& pictureText) const override {
        return m_lines.plainText(pictureText);
    }

private:
    ConversationLines& m_lines;
};

// The rendered items: text runs with no control characters, in maximal runs of one style,
// pictures 1 to 20 up to the bound, and the line break last.
void checkItems(std::string_view line, const std::vector<LineItem>& items) {
    std::string_view shown = line;
    if (shown.starts_with(codes::LinePrefix))
        shown.remove_prefix(codes::LinePrefix.size());
    check(items.empty() == shown.empty());
    if (items.empty())
        return;
    check(items.back() == LineItem{std::string(codes::LineBreak), 0, {}});
    int pictures = 0;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        const LineItem& item = items[i];
        if (item.picture != 0) {
            check(item.text.empty() && item.picture >= 1 && item.picture <= 20);
            ++pictures;
            continue;
        }
        check(!item.text.empty());
        check(item.style.pointSize == parlox::conversation::LinePointSize);
        for (char c : item.text)
            check(!isShownControl(c));
        if (i > 0 && items[i - 1].picture == 0)
            check(items[i - 1].style != item.style);
    }
    check(pictures <= parlox::conversation::MaxPicturesPerLine);
}

// What the model keeps: pieces within their bounds, whole UTF-8, spans in order covering the
// text, and the cost it reports.
void checkModel(const ConversationLines& lines, std::size_t maxBytes) {
    check(lines.size() <= lines.maxLines());
    check(lines.bytes() <= maxBytes || lines.size() <= 1);
    std::size_t bytes = 0;
    for (std::uint64_t number = lines.firstNumber(); number <= lines.lastNumber(); ++number) {
        const ConversationLines::Line piece = lines.line(number);
        check(number != lines.firstNumber() || !piece.continued);
        check(piece.text.size() <= ConversationLines::PieceBytes);
        check(parlox::platform::isValidUtf8(piece.text));
        std::size_t pictures = 0;
        std::uint32_t end = 0;
        for (const ConversationLines::Span& span : piece.spans) {
            check(span.end >= end && span.end <= piece.text.size());
            end = span.end;
            if (span.isPicture())
                ++pictures;
            else
                check(span.kind < lines.styleCount());
        }
        check(end == piece.text.size());
        check(pictures <= ConversationLines::PiecePictures);
        bytes += piece.text.size() + piece.spans.size() * sizeof(ConversationLines::Span);
    }
    check(bytes == lines.bytes());
    for (char c : lines.plainText())
        check(c == '\n' || !isShownControl(c));
}

// The last ended line's text, joined back from its pieces.
std::string lastEndedLine(const ConversationLines& lines) {
    std::uint64_t number = lines.lastNumber() - 1;
    while (lines.line(number).continued)
        --number;
    std::string text;
    for (; number < lines.lastNumber(); ++number)
        text += lines.line(number).text;
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t options = data[0];
    const std::size_t maxLines = 1 + (options & 7);
    const bool cutAtLineFeeds = (options & 8) != 0;
    const std::size_t maxBytes = (options & 16) != 0 ? 3000 : SIZE_MAX;
    const bool wordsPrefix = (options & 32) != 0;
    const bool repeated = (options & 0xC0) == 0xC0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    ConversationLines lines(maxLines, maxBytes);
    LineModelView view(lines);
    std::size_t at = 0;
    do {
        std::size_t end = cutAtLineFeeds ? input.find('\n', at) : std::string_view::npos;
        end = end == std::string_view::npos ? input.size() : end + 1;
        std::string line(input.substr(at, end - at));
        while (repeated && !line.empty() && line.size() < RepeatedBytes)
            line += input.substr(at, end - at);
        if (wordsPrefix)
            line.insert(0, codes::LinePrefix);
        at = end;

        const std::vector<LineItem> items = parlox::conversation::renderLine(line);
        checkItems(line, items);
        for (char c : parlox::conversation::removecolors(line))
            check(!codes::isFormattingCode(c));
        const std::size_t before = lines.size();
        parlox::conversation::colorwrite(view, line);
        const std::size_t expected = std::min(before + (items.empty() ? 0 : 1), maxLines);
        check(maxBytes != SIZE_MAX ? lines.size() <= expected : lines.size() == expected);
        checkModel(lines, maxBytes);
        if (!items.empty()) {
            std::string shown;
            for (const LineItem& item : items)
                if (item.picture == 0 && &item != &items.back())
                    shown += parlox::platform::toDisplayUtf8(item.text);
            check(lastEndedLine(lines) == shown);
        }
    } while (at < input.size());
    return 0;
}
