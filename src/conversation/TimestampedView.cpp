#include "conversation/TimestampedView.h"

#include <ctime>

namespace parlox::conversation {

std::string TimestampedView::localStamp() {
    // Made once a second at most: a flood of lines costs one clock reading each.
    static std::time_t madeAt = -1;
    static std::string made;
    const std::time_t now = std::time(nullptr);
    if (now != madeAt) {
        std::tm local{};
        localtime_r(&now, &local);
        char text[16];
        made.assign(text, std::strftime(text, sizeof text, "[%H:%M] ", &local));
        madeAt = now;
    }
    return made;
}

void TimestampedView::stampIfLineBegins() {
    if (m_atLineStart && m_enabled)
        m_shown.insertText(m_stamp(), platform::TextStyle::in(StampGrey));
    m_atLineStart = false;
}

void TimestampedView::insertText(std::string_view bytes, const platform::TextStyle& style) {
    // Each line of the text gets its stamp before it.
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::size_t length = end == std::string_view::npos ? bytes.size() : end + 1;
        const std::string_view line = bytes.substr(0, length);
        // An empty line stays empty.
        if (line != "\n" && line != "\r\n")
            stampIfLineBegins();
        m_shown.insertText(line, style);
        m_atLineStart = end != std::string_view::npos;
        bytes.remove_prefix(length);
    }
}

void TimestampedView::insertPicture(int number) {
    stampIfLineBegins();
    m_shown.insertPicture(number);
}

void TimestampedView::setText(std::string_view bytes, const platform::TextStyle& style) {
    m_shown.setText({}, style);
    m_atLineStart = true;
    insertText(bytes, style);
}

} // namespace parlox::conversation
