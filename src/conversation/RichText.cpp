#include "conversation/RichText.h"

#include "conversation/Emoticons.h"
#include "conversation/FormattingCodes.h"
#include "conversation/LineRenderer.h"
#include "settings/SettingsReader.h"

namespace parlox::conversation {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Drops up to two leading digits.
std::string_view withoutNumber(std::string_view text) {
    for (int i = 0; i < 2 && !text.empty() && isDigit(text.front()); ++i)
        text.remove_prefix(1);
    return text;
}

// Whether the text starts with six hex digits.
bool startsWithHexColor(std::string_view text) {
    if (text.size() < 6)
        return false;
    for (std::size_t i = 0; i < 6; ++i)
        if (!isHexDigit(text[i]))
            return false;
    return true;
}

// Drops what follows a colour code: up to two digits, then a comma and up to two more.
std::string_view withoutColorNumbers(std::string_view text) {
    text = withoutNumber(text);
    if (!text.empty() && text.front() == ',')
        text = withoutNumber(text.substr(1));
    return text;
}

// Drops what follows a hex colour code as the renderer reads it: six hex digits, then a comma
// and six more; a comma not followed by six hex digits stays, and fewer than six digits are
// text.
std::string_view withoutHexColor(std::string_view text) {
    if (!startsWithHexColor(text))
        return text;
    text.remove_prefix(6);
    if (!text.empty() && text.front() == ',' && startsWithHexColor(text.substr(1)))
        text.remove_prefix(7);
    return text;
}

} // namespace

void colorwrite(platform::RichTextView& view, std::string_view line) {
    for (const LineItem& item : renderLine(line)) {
        if (item.picture != 0)
            view.insertPicture(item.picture);
        else
            view.insertText(item.text, item.style);
    }
}

void appendtext(platform::RichTextView& view, std::string_view text, platform::Rgb colour,
                bool bold, bool underline, const state::FontSettings& font) {
    platform::TextStyle style;
    style.foreground = colour;
    style.bold = bold;
    style.underline = underline;
    style.pointSize = font.pointSize();
    view.insertText(text, style);
}

std::string savedText(const platform::RichTextView& view) {
    const std::string text = view.textWithPictures(firstShorthand);
    std::string saved;
    saved.reserve(text.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string_view line = std::string_view(text).substr(start, end - start);
        if (line.find_first_not_of("\r\n") != std::string_view::npos)
            saved += line;
        start = end;
    }
    return saved;
}

std::string removecolors(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const char c = text.front();
        text.remove_prefix(1);
        if (c == codes::Color)
            text = withoutColorNumbers(text);
        else if (c == codes::HexColor)
            text = withoutHexColor(text);
        else if (!codes::isFormattingCode(c))
            result += c;
    }
    return result;
}

} // namespace parlox::conversation
