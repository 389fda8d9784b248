#include "conversation/LineRenderer.h"

#include "conversation/Emoticons.h"
#include "conversation/FormattingCodes.h"
#include "conversation/Palette.h"

#include <algorithm>
#include <optional>

namespace parlox::conversation {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
int digitValue(char c) {
    return c - '0';
}

// The foreground number folds 16-31 and 32-47 onto the palette; the background does not.
std::optional<platform::Rgb> foregroundColor(std::optional<int> number) {
    if (!number)
        return std::nullopt;
    int value = *number;
    if (value >= 16 && value <= 31)
        value -= 16;
    else if (value >= 32 && value <= 47)
        value -= 32;
    return paletteColor(value);
}

std::optional<platform::Rgb> backgroundColor(std::optional<int> number) {
    return number ? paletteColor(*number) : std::nullopt;
}

// Walks the line's byte cells once, keeping the style that codes switch and the runs built so
// far. Reading past the end reads an empty cell, which is none of the characters looked for.
class LineWalker {
public:
    explicit LineWalker(std::string cells) : m_cells(std::move(cells)) {
        m_style.pointSize = LinePointSize;
    }

    std::vector<LineItem> walk() {
        while (m_at < m_cells.size()) {
            const char c = m_cells[m_at];
            if (c == codes::Color) {
                readColor();
            } else if (c == '/' && cell(m_at + 1) == '/' && isDigit(cell(m_at + 2))) {
                readMarker();
            } else if (c == codes::Bold) {
                m_style.bold = true;
                ++m_at;
            } else if (c == codes::Underline) {
                m_style.underline = true;
                ++m_at;
            } else if (c == '\r' || c == '\n') {
                ++m_at;
            } else {
                readText();
            }
        }
        m_items.push_back({std::string(codes::LineBreak), 0, {}});
        return std::move(m_items);
    }

private:
    static bool endsText(char c) {
        return c == codes::Color || c == codes::Bold || c == codes::Underline || c == '/' ||
               c == '\r' || c == '\n';
    }

    // Ordinary cells up to the next one that may mean something else, written at once. A "/"
    // that starts no marker is ordinary too.
    void readText() {
        const std::string_view rest = std::string_view(m_cells).substr(m_at);
        const auto end = std::find_if(rest.begin() + 1, rest.end(), endsText);
        const auto length = static_cast<std::size_t>(end - rest.begin());
        writeText(rest.substr(0, length));
        m_at += length;
    }

    char cell(std::size_t at) const { return at < m_cells.size() ? m_cells[at] : '\0'; }

    // One or two digits; none when the cell holds no digit.
    std::optional<int> readNumber() {
        if (!isDigit(cell(m_at)))
            return std::nullopt;
        int value = digitValue(m_cells[m_at++]);
        if (isDigit(cell(m_at)))
            value = value * 10 + digitValue(m_cells[m_at++]);
        return value;
    }

    void readColor() {
        ++m_at;
        m_foreground = readNumber();
        if (m_foreground && cell(m_at) == ',') {
            ++m_at;
            m_background = readNumber();
        }
        m_style.foreground = foregroundColor(m_foreground);
        m_style.background = backgroundColor(m_background);
    }

    // A marker names the picture by one or two digits. Two digits above the number of
    // pictures are read as the first digit alone, so the second one shows as text.
    void readMarker() {
        int number = digitValue(m_cells[m_at + 2]);
        std::size_t length = 3;
        if (isDigit(cell(m_at + 3))) {
            const int twoDigits = number * 10 + digitValue(m_cells[m_at + 3]);
            if (twoDigits <= EmoticonCount) {
                number = twoDigits;
                length = 4;
            }
        }
        m_at += length;
        if (number == 0)
            return;
        if (m_pictures == MaxPicturesPerLine) {
            const std::string_view shorthand = firstShorthand(number);
            writeText(shorthand.empty() ? pictureMarker(number) : shorthand);
            return;
        }
        ++m_pictures;
        m_items.push_back({{}, number, {}});
    }

    void writeText(std::string_view text) {
        if (!m_items.empty() && m_items.back().picture == 0 && m_items.back().style == m_style)
            m_items.back().text += text;
        else
            m_items.push_back({std::string(text), 0, m_style});
    }

    std::string m_cells;
    std::size_t m_at = 0;
    std::optional<int> m_foreground;
    std::optional<int> m_background;
    platform::TextStyle m_style;
    std::vector<LineItem> m_items;
    int m_pictures = 0;
};

} // namespace

std::vector<LineItem> renderLine(std::string_view line) {
    if (line.starts_with(codes::LinePrefix))
        line.remove_prefix(codes::LinePrefix.size());
    if (line.empty())
        return {};
    return LineWalker(withEmoticonMarkers(line)).walk();
}

} // namespace parlox::conversation
