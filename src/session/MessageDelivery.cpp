#include "session/MessageDelivery.h"

#include "conversation/ChannelWindow.h"
#include "conversation/FormattingCodes.h"
#include "conversation/PrivateWindow.h"
#include "conversation/RichText.h"
#include "irc/TextMatch.h"
#include "irc/WordFilter.h"
#include "session/SessionTexts.h"
#include "settings/SettingsReader.h"

namespace parlox::session {

void MessageDelivery::chanwrite(const irc::ChannelWrite& write) {
    const auto& [channel, text, kind, colour, nickText, formatted] = write;
    conversation::ChannelWindow* window = m_directory.channelWindow(channel);
    if (!window)
        return;
    platform::RichTextView& view = window->conversation();
    int pointSize = m_state.fonts.pointSize();

    if (kind != irc::ChanwriteKind::Names) {
        if (kind == irc::ChanwriteKind::Message) {
            platform::TextStyle prefix;
            prefix.pointSize = pointSize;
            prefix.foreground =
                m_state.fonts.nickBlue ? platform::colors::Blue : window->endColour();
            view.insertText(nickText, prefix);
        }
        if (formatted) {
            conversation::colorwrite(view, text);
            window->setEndColour(std::nullopt);
        } else {
            platform::TextStyle plain;
            plain.pointSize = pointSize;
            plain.foreground = colour;
            view.insertText(text + "\r\n", plain);
            window->setEndColour(colour);
        }
    }

    if (!m_steps)
        return;
    switch (kind) {
    case irc::ChanwriteKind::Join:
        m_steps->join(*window, nickText);
        break;
    case irc::ChanwriteKind::Leave:
        m_steps->leave(*window, nickText);
        break;
    case irc::ChanwriteKind::Names:
        m_steps->names(*window, text);
        break;
    default:
        break;
    }
}

void MessageDelivery::chanmsg(const irc::Message& line) {
    const std::string& nick = line.nick;
    const std::string& channel = line.channel();
    std::string text = line.text;
    if (m_state.filter.filterWords)
        text = irc::netclean(text);
    if (text.find("\x01"
                  "ACTION") != std::string::npos) {
        chanwrite({.channel = channel,
                   .text = nick + texts::ActionArrow + irc::withoutActionMarks(text),
                   .formatted = true});
    } else if (conversation::codes::needsRendering(text)) {
        chanwrite({.channel = channel,
                   .text = text,
                   .kind = irc::ChanwriteKind::Message,
                   .nickText = "<" + nick + "> ",
                   .formatted = true});
    } else {
        chanwrite({.channel = channel,
                   .text = text,
                   .kind = irc::ChanwriteKind::Message,
                   .colour = platform::colors::Black,
                   .nickText = "<" + nick + "> "});
    }
}

void MessageDelivery::whisper(const std::string& nick, const std::string& text) {
    if (nick == m_state.ignorenick || text.empty())
        return;
    if (conversation::PrivateWindow* window = m_directory.findPrivateWindow(nick)) {
        if (!window->frame().visible())
            window->frame().showInBackground();
        window->pma(nick, text);
        window->flashw();
        return;
    }
    conversation::PrivateWindow& window = m_directory.openPrivateWindow(
        nick, m_state.mdi, conversation::WindowDirectory::Showing::Background);
    window.pma(nick, text);
    window.flashw();
}

} // namespace parlox::session
