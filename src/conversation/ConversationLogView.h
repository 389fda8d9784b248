#pragma once

#include "conversation/ConversationLog.h"
#include "conversation/Scrollback.h"
#include "platform/RichTextView.h"

#include <functional>
#include <optional>
#include <string>

namespace parlox::conversation {

// A conversation window's view as its window writes to it: everything goes on to the view
// shown, and each line is also collected as the view shows it and handed to the conversation
// log once it ends. The text reads as the window does: bytes that are not UTF-8 decoded as
// Windows-1252 run by run, a picture as its first shorthand, CR LF or LF ending the line and
// other control characters (but tab) left out. `name` says whose conversation it is when a line
// ends, since a window is named after it is made. When the view goes (its window closed), a
// line not yet ended is logged and the log's file closed.
//
// With a scrollback, every line also goes to it, and before the first thing the window shows,
// the conversation's lines of the previous run are shown dimmed, followed by a marker line.
class ConversationLogView : public platform::RichTextView {
public:
    ConversationLogView(platform::RichTextView& shown, ConversationLog& log,
                        std::function<LogName()> name);
    ~ConversationLogView() override;
    ConversationLogView(const ConversationLogView&) = delete;
    ConversationLogView& operator=(const ConversationLogView&) = delete;

    // Keeps the conversation's last lines for the next run. `unstamped` is the view the lines of
    // the previous run are written to: they carry their own time.
    void keepScrollback(Scrollback& scrollback, platform::RichTextView& unstamped);

    // Shows the conversation's lines of the previous run now, unless something was shown.
    void showPrevious();

    void insertText(std::string_view bytes, const platform::TextStyle& style) override;
    void insertPicture(int number) override;
    // The view starts again with this text; a line not yet ended is dropped with what it
    // replaced.
    void setText(std::string_view bytes, const platform::TextStyle& style) override;
    std::string plainText() const override { return m_shown.plainText(); }
    std::string textWithPictures(const PictureText& pictureText) const override {
        return m_shown.textWithPictures(pictureText);
    }

private:
    void collect(std::string_view bytes);
    void lineEnded();

    platform::RichTextView& m_shown;
    ConversationLog& m_log;
    std::function<LogName()> m_name;
    std::string m_line;                // the line being shown, not yet ended
    std::optional<LogName> m_loggedTo; // the conversation the last line went to
    Scrollback* m_scrollback = nullptr;
    platform::RichTextView* m_unstamped = nullptr;
    std::optional<LogName> m_keptTo;   // the conversation the scrollback last kept lines of
    bool m_started = false;            // something was shown
};

} // namespace parlox::conversation
