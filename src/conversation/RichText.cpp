#include "conversation/RichText.h"

#include "conversation/FormattingCodes.h"
#include "conversation/LineRenderer.h"
#include "settings/SettingsReader.h"

namespace parlox::conversation {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Drops up to two leading digits.
std::string_view withoutNumber(std::string_view text) {
    for (int i = 0; i < 2 && !text.empty() && isDigit(text.front()); ++i)
        text.remove_prefix(1);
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

std::string removecolors(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    bool first = true;
    while (true) {
        const std::size_t code = text.find(codes::Color);
        std::string_view piece = text.substr(0, code);
        if (!first) {
            // After a colour code: its foreground digits, then a comma and background digits.
            piece = withoutNumber(piece);
            if (!piece.empty() && piece.front() == ',')
                piece = withoutNumber(piece.substr(1));
        }
        for (char c : piece)
            if (!codes::isFormattingCode(c))
                result += c;
        if (code == std::string_view::npos)
            break;
        text.remove_prefix(code + 1);
        first = false;
    }
    return result;
}

} // namespace parlox::conversation
