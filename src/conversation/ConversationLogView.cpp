/*
 * Passes everything a conversation window writes on to the shown view while rebuilding each line
 * as plain text, and on every LF hands that line to the scrollback, if one is kept, and to the
 * conversation log. The first insertion first calls showPrevious, which runs once and shows the
 * previous run's lines from the scrollback. The name callback is asked again at every line end, so
 * when the window's name changes, the old file is closed and the new one written. Destruction
 * flushes an unended line, then closes whatever was written to.
 */
#include "conversation/ConversationLogView.h"

#include "conversation/ConversationLogTexts.h"
#include "conversation/Emoticons.h"
#include "platform/TextDecoding.h"

#include <algorithm>

namespace parlox::conversation {

namespace {

// Lines of the previous run are dimmed.
constexpr platform::Rgb PreviousLinesGrey{128, 128, 128};

} // namespace

ConversationLogView::ConversationLogView(platform::RichTextView& shown, ConversationLog& log,
                                         std::function<LogName()> name)
    : m_shown(shown), m_log(log), m_name(std::move(name)) {}

ConversationLogView::~ConversationLogView() {
    // The line is flushed before the closes because lineEnded may switch to, and so record,
    // another file; closing afterwards closes the one it last wrote.
    if (!m_line.empty())
        lineEnded();
    if (m_loggedTo)
        m_log.close(*m_loggedTo);
    if (m_keptTo)
        m_scrollback->close(*m_keptTo);
}

void ConversationLogView::keepScrollback(Scrollback& scrollback,
                                         platform::RichTextView& unstamped) {
    m_scrollback = &scrollback;
    m_unstamped = &unstamped;
}

void ConversationLogView::showPrevious() {
    // m_started is also set by setText, so after a setText the previous run's lines are never
    // shown.
    if (m_started)
        return;
    // Set before the scrollback check, so a view without a scrollback makes this check only once.
    m_started = true;
    if (!m_scrollback)
        return;
    LogName name = m_name();
    const std::vector<std::string> lines = m_scrollback->resume(name);
    // Recorded even when no lines come back, so lineEnded and the destructor close this name
    // later.
    m_keptTo = std::move(name);
    if (lines.empty())
        return;
    const auto dimmed = platform::TextStyle::in(PreviousLinesGrey);
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    // Written to the unstamped view, not through collect, so these lines are neither logged nor
    // appended to the scrollback again.
    m_unstamped->insertText(text, dimmed);
    m_unstamped->insertText(texts::PreviousSessionMarker, dimmed);
}

void ConversationLogView::insertText(std::string_view bytes, const platform::TextStyle& style) {
    showPrevious();
    m_shown.insertText(bytes, style);
    collect(bytes);
}

void ConversationLogView::insertPicture(int number) {
    showPrevious();
    m_shown.insertPicture(number);
    // Picture 20 and numbers outside 1 to 20 add nothing to the line, since their first shorthand
    // is empty.
    m_line += firstShorthand(number);
}

void ConversationLogView::setText(std::string_view bytes, const platform::TextStyle& style) {
    m_started = true;
    m_shown.setText(bytes, style);
    // Cleared before collecting, so the new text starts a fresh line and the dropped partial line
    // is never logged.
    m_line.clear();
    collect(bytes);
}

// Example: "ab\r\ncd" puts "ab" in the line, skips the CR, ends the line at the LF, and leaves
// "cd" waiting for a later LF. Each call is checked for UTF-8 on its own.
void ConversationLogView::collect(std::string_view bytes) {
    std::string decoded;
    // `decoded` lives outside the if because `text` may view it for the rest of the function.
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
        // The extra byte skips the control character the search stopped on.
        text.remove_prefix(length + 1);
    }
}

void ConversationLogView::lineEnded() {
    // The scrollback gets every line even while the log is off.
    if (m_scrollback) {
        LogName name = m_name();
        if (m_keptTo && *m_keptTo != name)
            m_scrollback->close(*m_keptTo);
        m_scrollback->append(name, m_line);
        m_keptTo = std::move(name);
    }
    // With the log off, m_loggedTo keeps its last name, so a later name change still closes that
    // file.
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
