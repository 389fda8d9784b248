#include "conversation/ConversationLogView.h"

#include "conversation/Emoticons.h"
#include "platform/TextDecoding.h"

#include <algorithm>

namespace parlox::conversation {

ConversationLogView::ConversationLogView(platform::RichTextView& shown, ConversationLog& log,
                                         std::function<LogName()> name)
    : m_shown(shown), m_log(log), m_name(std::move(name)) {}

ConversationLogView::~ConversationLogView() {
    if (!m_line.empty())
        lineEnded();
    if (m_loggedTo)
        m_log.close(*m_loggedTo);
}

void ConversationLogView::insertText(std::string_view bytes, const platform::TextStyle& style) {
    m_shown.insertText(bytes, style);
    collect(bytes);
}

void ConversationLogView::insertPicture(int number) {
    m_shown.insertPicture(number);
    m_line += firstShorthand(number);
}

void ConversationLogView::setText(std::string_view bytes, const platform::TextStyle& style) {
    m_shown.setText(bytes, style);
    m_line.clear();
    collect(bytes);
}

void ConversationLogView::collect(std::string_view bytes) {
    std::string decoded;
    std::string_view text = bytes;
    if (!platform::isValidUtf8(bytes)) {
        decoded = platform::toDisplayUtf8(bytes);
        text = decoded;
    }
    // As the view shows it: LF ends the line, and the CR of CR LF, a lone CR and the other
    // control characters but tab show nothing.
    while (!text.empty()) {
        const auto stop = std::find_if(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 32 && c != '\t';
        });
        const auto length = static_cast<std::size_t>(stop - text.begin());
        m_line.append(text.substr(0, length));
        if (stop == text.end())
            break;
        if (*stop == '\n')
            lineEnded();
        text.remove_prefix(length + 1);
    }
}

void ConversationLogView::lineEnded() {
    if (!m_log.enabled()) {
        m_line.clear();
        return;
    }
    LogName name = m_name();
    if (m_loggedTo && *m_loggedTo != name)
        m_log.close(*m_loggedTo);
    m_log.append(name, m_line);
    m_loggedTo = std::move(name);
    m_line.clear();
}

} // namespace parlox::conversation
