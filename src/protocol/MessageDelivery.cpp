/*
 * Writes channel and private messages into their windows. chanmsg splits a channel line, filters
 * its words when asked, picks one of three layouts and hands it to chanwrite, which writes into
 * the channel window and then lets the nick-list steps apply joins, leaves and names replies.
 * whisper routes a private message to the sender's window, opening one when needed. Each channel
 * window's end colour links consecutive writes.
 */
#include "protocol/MessageDelivery.h"

#include "conversation/ChannelWindow.h"
#include "conversation/PrivateWindow.h"
#include "conversation/FormattingCodes.h"
#include "conversation/RichText.h"
#include "protocol/MessageParts.h"
#include "protocol/ProtocolTexts.h"
#include "protocol/TextMatch.h"
#include "protocol/WordFilter.h"
#include "settings/SettingsReader.h"

namespace parlox::protocol {

void MessageDelivery::chanwrite(const std::string& channel, const std::string& text,
                                ChanwriteKind kind, std::optional<platform::Rgb> colour,
                                const std::string& nickText, bool formatted) {
    conversation::ChannelWindow* window = m_directory.channelWindow(channel);
    // When no window comes back, nothing is written and no nick-list step runs.
    if (!window)
        return;
    platform::RichTextView& view = window->conversation();
    int pointSize = m_state.fonts.pointSize();

    // A names reply writes no text; its names only feed the nick list below.
    if (kind != ChanwriteKind::Names) {
        if (kind == ChanwriteKind::Message) {
            platform::TextStyle prefix;
            prefix.pointSize = pointSize;
            // The nick prefix is blue with that option on, otherwise the colour the window's last
            // write ended with, which is no colour after a formatted write.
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
            // Plain text ends its own line here and leaves its colour as the window's end colour.
            view.insertText(text + "\r\n", plain);
            window->setEndColour(colour);
        }
    }

    // Without steps set, joins, leaves and names change no nick list.
    if (!m_steps)
        return;
    switch (kind) {
    case ChanwriteKind::Join:
        m_steps->join(*window, nickText);
        break;
    case ChanwriteKind::Leave:
        m_steps->leave(*window, nickText);
        break;
    case ChanwriteKind::Names:
        m_steps->names(*window, text);
        break;
    default:
        break;
    }
}

void MessageDelivery::chanmsg(const std::string& line) {
    std::string nick = getnick(line);
    std::string channel = getchannel(line);
    std::string text = getmsg(line);
    if (m_state.filter.filterWords)
        text = netclean(text);
    // The test is exact in letter case, while the marks are stripped in any case: "\x01ACTION
    // waves\x01" from bob becomes bob, the arrow text, then " waves", written with no nick prefix.
    if (text.find("\x01"
                  "ACTION") != std::string::npos) {
        chanwrite(channel, nick + texts::ActionArrow + withoutActionMarks(text),
                  ChanwriteKind::None, std::nullopt, "", true);
    } else if (conversation::codes::needsRendering(text)) {
        chanwrite(channel, text, ChanwriteKind::Message, std::nullopt, "<" + nick + "> ", true);
    } else {
        chanwrite(channel, text, ChanwriteKind::Message, platform::colors::Black, "<" + nick + "> ",
                  false);
    }
}

void MessageDelivery::whisper(const std::string& line) {
    std::string nick = getnick(line);
    // Lines from the ignored nick, and empty messages, open no window.
    if (nick == m_state.ignorenick || getmsg(line).empty())
        return;
    if (conversation::PrivateWindow* window = m_directory.findPrivateWindow(nick)) {
        // A hidden window is shown without taking focus; sendnick stays as it was.
        if (!window->frame().visible())
            window->frame().showInBackground();
        window->pma(line);
        window->flashw();
        return;
    }
    conversation::PrivateWindow& window =
        m_directory.openPrivateWindow(nick, m_state.mdi, WindowDirectory::Showing::Background);
    window.pma(line);
    window.flashw();
    // sendnick changes only when a new window is opened for the sender.
    m_state.sendnick = nick;
}

} // namespace parlox::protocol
