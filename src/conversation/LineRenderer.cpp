#include "conversation/LineRenderer.h"

#include "conversation/Emoticons.h"
#include "conversation/FormattingCodes.h"
#include "conversation/Palette.h"
#include "platform/WebAddresses.h"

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
int hexValue(char c) {
    if (isDigit(c))
        return digitValue(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
// A control character that is not shown (tab is shown as the blank it is).
bool isControl(char c) {
    return static_cast<unsigned char>(c) < 32 && c != '\t';
}

// A stretch of cells that is a web address: shown as it stands, never read for markers.
struct Span {
    std::size_t start;
    std::size_t end;
};

// The line with its shorthands replaced by markers, except inside web addresses, and where the
// addresses now lie.
struct MarkedLine {
    std::string cells;
    std::vector<Span> addresses;
};

MarkedLine markLine(std::string_view line) {
    MarkedLine marked;
    std::size_t at = 0;
    for (const platform::WebAddress& address : platform::findWebAddresses(line)) {
        marked.cells += withEmoticonMarkers(line.substr(at, address.start - at));
        const std::size_t start = marked.cells.size();
        marked.cells += line.substr(address.start, address.wordLength);
        marked.addresses.push_back({start, marked.cells.size()});
        at = address.start + address.wordLength;
    }
    marked.cells += withEmoticonMarkers(line.substr(at));
    return marked;
}

// Walks the line's byte cells once, keeping the style that codes switch and the runs built so
// far. Reading past the end reads an empty cell, which is none of the characters looked for.
class LineWalker {
public:
    explicit LineWalker(MarkedLine line)
        : m_cells(std::move(line.cells)), m_addresses(std::move(line.addresses)) {
        m_style.pointSize = LinePointSize;
    }

    std::vector<LineItem> walk() {
        while (m_at < m_cells.size()) {
            const char c = m_cells[m_at];
            if (m_address < m_addresses.size() && m_addresses[m_address].start == m_at) {
                readAddress();
            } else if (c == '/' && cell(m_at + 1) == '/' && isDigit(cell(m_at + 2))) {
                readMarker();
            } else if (isControl(c)) {
                readCode(c);
            } else {
                readText();
            }
        }
        m_items.push_back({std::string(codes::LineBreak), 0, {}});
        return std::move(m_items);
    }

private:
    // Ordinary cells up to the next one that may mean something else, written at once. A "/"
    // that starts no marker is ordinary too.
    void readText() {
        const std::size_t limit =
            m_address < m_addresses.size() ? m_addresses[m_address].start : m_cells.size();
        std::size_t end = m_at + 1;
        while (end < limit && !isControl(m_cells[end]) && m_cells[end] != '/')
            ++end;
        writeText(std::string_view(m_cells).substr(m_at, end - m_at));
        m_at = end;
    }

    void readAddress() {
        const Span span = m_addresses[m_address++];
        writeText(std::string_view(m_cells).substr(span.start, span.end - span.start));
        m_at = span.end;
    }

    // A formatting code, or a control character that means nothing and is left out.
    void readCode(char c) {
        ++m_at;
        switch (c) {
        case codes::Color:
            readColor();
            break;
        case codes::HexColor:
            readHexColor();
            break;
        case codes::Bold:
            m_style.bold = !m_style.bold;
            break;
        case codes::Underline:
            m_style.underline = !m_style.underline;
            break;
        case codes::Italic:
            m_style.italic = !m_style.italic;
            break;
        case codes::Monospace:
            m_style.monospace = !m_style.monospace;
            break;
        case codes::Strikethrough:
            m_style.strikethrough = !m_style.strikethrough;
            break;
        case codes::Reverse:
            m_style.reverse = !m_style.reverse;
            break;
        case codes::Reset: {
            const int size = m_style.pointSize;
            m_style = {};
            m_style.pointSize = size;
            break;
        }
        default:
            break;
        }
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

    // Digits name the foreground, then a comma and digits the background; a comma without a
    // digit after it is text. A code without digits ends both colours.
    void readColor() {
        const std::optional<int> foreground = readNumber();
        if (!foreground) {
            m_style.foreground = m_style.background = std::nullopt;
            return;
        }
        m_style.foreground = paletteColor(*foreground);
        if (cell(m_at) == ',' && isDigit(cell(m_at + 1))) {
            ++m_at;
            m_style.background = paletteColor(*readNumber());
        }
    }

    // Six hex digits, none when the cells hold fewer.
    std::optional<platform::Rgb> readHex() {
        int value[6];
        for (std::size_t i = 0; i < 6; ++i)
            if ((value[i] = hexValue(cell(m_at + i))) < 0)
                return std::nullopt;
        m_at += 6;
        return platform::Rgb{static_cast<std::uint8_t>(value[0] * 16 + value[1]),
                             static_cast<std::uint8_t>(value[2] * 16 + value[3]),
                             static_cast<std::uint8_t>(value[4] * 16 + value[5])};
    }

    // The colour code's form with RRGGBB colours.
    void readHexColor() {
        const std::optional<platform::Rgb> foreground = readHex();
        if (!foreground) {
            m_style.foreground = m_style.background = std::nullopt;
            return;
        }
        m_style.foreground = foreground;
        if (cell(m_at) == ',' && hexValue(cell(m_at + 1)) >= 0) {
            ++m_at;
            if (std::optional<platform::Rgb> background = readHex())
                m_style.background = background;
            else
                --m_at;
        }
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
    std::vector<Span> m_addresses;
    std::size_t m_address = 0; // the next address
    std::size_t m_at = 0;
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
    return LineWalker(markLine(line)).walk();
}

} // namespace parlox::conversation
