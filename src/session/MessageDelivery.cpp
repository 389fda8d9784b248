/*
 * Puts server messages into conversation windows. `chanmsg` filters a channel message and sorts it
 * into an action, text with formatting codes, or plain text, then hands `chanwrite` a
 * `ChannelWrite` describing it. `chanwrite` writes the nick prefix and text into that channel
 * window's rich text view, keeps the window's end colour, and passes join, leave and names lines
 * on to `m_steps` when one is set. `whisper` finds or opens the sender's private window in the
 * background. Both message paths end in `attention`, which marks the window and may notify.
 */
#include "session/MessageDelivery.h"

#include "conversation/ChannelWindow.h"
#include "conversation/FormattingCodes.h"
#include "conversation/NickColours.h"
#include "conversation/PrivateWindow.h"
#include "conversation/RichText.h"
#include "irc/Mentions.h"
#include "irc/TextMatch.h"
#include "irc/WordFilter.h"
#include "session/SessionTexts.h"
#include "settings/SettingsReader.h"

namespace parlox::session {

void MessageDelivery::chanwrite(const irc::ChannelWrite& write) {
    // The binding follows the declaration order of `ChannelWrite`'s members, so reordering those
    // members silently swaps these names.
    const auto& [channel, text, kind, colour, nickText, formatted, mention] = write;
    conversation::ChannelWindow* window = m_directory.channelWindow(channel);
    // A channel without a window gets neither text nor a join, leave or names step.
    if (!window)
        return;
    platform::RichTextView& view = window->conversation();
    int pointSize = m_state.fonts.pointSize();

    // Names lines write nothing into the view; they only reach `m_steps->names` below.
    if (kind != irc::ChanwriteKind::Names) {
        if (kind == irc::ChanwriteKind::Message) {
            platform::TextStyle prefix;
            prefix.pointSize = pointSize;
            // Blue when the user chose it, else the colour the last plain line ended in; a
            // per-nick colour overrides both. For "<lee> ", `substr(1, 4 - 1)` yields "lee".
            prefix.foreground =
                m_state.fonts.nickBlue ? platform::colors::Blue : window->endColour();
            // "<lee> ": each nick in its own colour when the user wants it so.
            if (m_state.nickColours && nickText.size() > 2)
                prefix.foreground = conversation::nickColour(
                    std::string_view(nickText).substr(1, nickText.find('>') - 1));
            if (mention) {
                // The sender highlighted; the blank after it is not.
                platform::TextStyle highlighted = prefix;
                highlighted.bold = true;
                highlighted.background = MentionBackground;
                // One past the last non-blank: for "<lee> " that is 5, so "<lee>" is bold on the
                // mention background and the trailing blank keeps the plain prefix style.
                const std::size_t end = nickText.find_last_not_of(' ') + 1;
                view.insertText(std::string_view(nickText).substr(0, end), highlighted);
                if (end < nickText.size())
                    view.insertText(std::string_view(nickText).substr(end), prefix);
            } else {
                view.insertText(nickText, prefix);
            }
        }
        // Formatted text sets its own colours, so no end colour is kept. Plain text gets CR LF and
        // leaves its colour as the window's end colour for the next prefix.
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

    // Without `m_steps`, a channel write only affects the view.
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
    // Filtering comes first, so the mention test and the notification see the cleaned text.
    if (m_state.filter.filterWords)
        text = irc::netclean(text);
    const bool mention = namesUser(text);
    std::string shown; // the message as one plain line, for a notification
    // An action with a mention sends the nick separately so `chanwrite` can highlight it;
    // otherwise the nick is simply part of the formatted text.
    if (text.find("\x01"
                  "ACTION") != std::string::npos) {
        const std::string action = irc::withoutActionMarks(text);
        shown = nick + action;
        if (mention) // the sender highlighted before the rest
            chanwrite({.channel = channel,
                       .text = texts::ActionArrow + action,
                       .kind = irc::ChanwriteKind::Message,
                       .nickText = nick,
                       .formatted = true,
                       .mention = true});
        else
            chanwrite({.channel = channel,
                       .text = nick + texts::ActionArrow + action,
                       .formatted = true});
    } else if (conversation::codes::needsRendering(text)) {
        shown = "<" + nick + "> " + text;
        chanwrite({.channel = channel,
                   .text = text,
                   .kind = irc::ChanwriteKind::Message,
                   .nickText = "<" + nick + "> ",
                   .formatted = true,
                   .mention = mention});
    } else {
        shown = "<" + nick + "> " + text;
        chanwrite({.channel = channel,
                   .text = text,
                   .kind = irc::ChanwriteKind::Message,
                   .colour = platform::colors::Black,
                   .nickText = "<" + nick + "> ",
                   .mention = mention});
    }
    // The window is looked up again for the activity mark; without one, nothing is marked or
    // notified.
    if (conversation::ChannelWindow* window = m_directory.findChannelWindow(channel))
        attention(*window, mention, false, nick + texts::NotificationIn + channel,
                  conversation::removecolors(shown));
}

bool MessageDelivery::namesUser(const std::string& text) const {
    // `m_ownNick` is optional; when it is absent, an empty string is passed in place of the nick.
    return irc::mentions(text, m_ownNick ? m_ownNick() : std::string(), m_state.highlight.words);
}

void MessageDelivery::attention(conversation::ConversationWindow& window, bool mention,
                                bool privateMessage, const std::string& title,
                                const std::string& text) {
    // A mention outranks an ordinary message as panel activity.
    window.noteActivity(mention ? platform::PanelActivity::Mention
                                : platform::PanelActivity::Message);
    // Notifications only go out for mentions and private messages, only when enabled and a
    // notifier exists, and they are told whether the window is active.
    if ((mention || privateMessage) && m_state.highlight.notify && m_notifier)
        m_notifier->notify(title, text, window.isActive());
}

void MessageDelivery::whisper(const std::string& nick, const std::string& text) {
    // Ignored senders and empty texts are dropped before any window is opened.
    if (nick == m_state.ignorenick || text.empty())
        return;
    conversation::PrivateWindow* window = m_directory.findPrivateWindow(nick);
    if (window) {
        // An existing hidden window is shown without taking focus, just as a newly opened one is.
        if (!window->frame().visible())
            window->frame().showInBackground();
    } else {
        window = &m_directory.openPrivateWindow(nick, m_state.mdi,
                                                conversation::WindowDirectory::Showing::Background);
    }
    window->pma(nick, text);
    window->flashw();
    // The mention test reads the original text; only the notification is stripped of action marks
    // and colours.
    const std::string shown = conversation::removecolors(irc::withoutActionMarks(text));
    attention(*window, namesUser(text), true, texts::NotificationPrivate + nick, shown);
}

} // namespace parlox::session
