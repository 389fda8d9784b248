#include "session/ChannelMembership.h"

#include "conversation/ChannelWindow.h"
#include "conversation/NickList.h"
#include "conversation/PrivateWindow.h"
#include "conversation/RichText.h"
#include "irc/IrcNames.h"
#include "irc/Message.h"
#include "session/MessageDelivery.h"
#include "session/SessionTexts.h"

#include <algorithm>
#include <cctype>

namespace parlox::session {

namespace {

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A kick reason or quit message as it follows a text: in brackets after a blank, or nothing
// when there is none.
std::string inBrackets(const std::string& text) {
    return text.empty() ? std::string() : " (" + text + ")";
}

} // namespace

bool ChannelMembership::IsNickAlreadyThere(const platform::ListView& list,
                                           const std::string& nick) {
    return conversation::NickList::lists(list, nick);
}

void ChannelMembership::join(conversation::ChannelWindow& window, const std::string& nick) {
    conversation::NickList(window.nickList(), m_features).join(nick);
}

void ChannelMembership::leave(conversation::ChannelWindow& window, const std::string& nick) {
    conversation::NickList(window.nickList(), m_features).leave(nick);
}

void ChannelMembership::names(conversation::ChannelWindow& window, const std::string& names) {
    conversation::NickList(window.nickList(), m_features).addNames(irc::getwords(names));
}

void ChannelMembership::nameslist(const irc::Message& line) {
    m_delivery.chanwrite(
        {.channel = line.channel(), .text = line.text, .kind = irc::ChanwriteKind::Names});
}

void ChannelMembership::userjoined(const irc::Message& line) {
    const std::string& nick = line.nick;
    const std::string& channel = line.channel();
    if (isUser(nick)) {
        // Back in a channel whose window stayed open: its members are listed afresh.
        if (conversation::ChannelWindow* window = m_directory.findChannelWindow(channel)) {
            window->channelJoined();
            conversation::NickList(window->nickList(), m_features).clear();
        } else if (conversation::ChannelWindow* opened = m_directory.channelWindow(channel)) {
            // The window opened for the user's join takes the keyboard: what he types next
            // (often right after "/join") goes into it.
            opened->input().focus();
        }
    }
    if (!m_state.show.join) {
        // No text, but the member still joins the list.
        if (conversation::ChannelWindow* window = m_directory.findChannelWindow(channel))
            join(*window, nick);
        return;
    }
    m_delivery.chanwrite({.channel = channel,
                          .text = nick + texts::HasJoined + channel,
                          .kind = irc::ChanwriteKind::Join,
                          .colour = MessageDelivery::JoinGrey,
                          .nickText = nick});
}

void ChannelMembership::userleft(const irc::Message& line) {
    const std::string& nick = line.nick;
    if (line.word(1) == "QUIT") {
        quit(nick, line.param(0));
        return;
    }
    const std::string& channel = line.channel();
    std::string text = nick + texts::HasLeft + channel;
    if (isUser(nick)) {
        if (m_state.show.leave)
            m_status.conversation().insertText(text + "\r\n", {});
        // Told in the window whatever the "Leave" option says: the window stays open, but out
        // of the channel.
        m_delivery.chanwrite({.channel = channel,
                              .text = texts::YouHaveLeft + channel,
                              .colour = MessageDelivery::LeaveGrey});
        channelLeft(channel);
    } else if (m_state.show.leave) {
        m_delivery.chanwrite({.channel = channel,
                              .text = text,
                              .kind = irc::ChanwriteKind::Leave,
                              .colour = MessageDelivery::LeaveGrey,
                              .nickText = nick});
    } else if (conversation::ChannelWindow* window = m_directory.findChannelWindow(channel)) {
        leave(*window, nick);
    }
}

void ChannelMembership::quit(const std::string& nick, const std::string& message) {
    // The message is shown plain: its formatting codes go, with their colours' numbers.
    const std::string plain = inBrackets(conversation::removecolors(message));
    for (conversation::ChannelWindow* window : m_directory.channelScan())
        if (conversation::NickList(window->nickList(), m_features).leave(nick)) {
            m_status.conversation().insertText(nick + texts::QuitText + plain + "\r\n", {});
            // Told too where the user saw the member.
            if (m_state.show.leave)
                tellChannel(*window, nick + texts::HasQuit + plain);
        }
}

void ChannelMembership::tellChannel(conversation::ChannelWindow& window, const std::string& text) {
    m_delivery.chanwrite(
        {.channel = window.frame().tag(), .text = text, .colour = MessageDelivery::LeaveGrey});
}

void ChannelMembership::topicChanged(const irc::Message& line) {
    // Parameters: the channel, the new topic. The topic keeps its formatting; a reset code ends
    // the grey of the words before it without a colour number that its digits could extend.
    const std::vector<std::string>& parameters = line.params;
    if (parameters.size() < 2)
        return;
    m_delivery.chanwrite(
        {.channel = parameters[0],
         .text = texts::KickColour + line.nick + texts::ChangesTopic + "\x0f" + parameters[1],
         .formatted = true});
    if (conversation::ChannelWindow* window = m_directory.findChannelWindow(parameters[0]))
        window->setTopic(parameters[1]);
}

void ChannelMembership::topicReply(const irc::Message& line) {
    // Parameters: the user's nick, the channel, then for 332 the topic (331 says there is none).
    conversation::ChannelWindow* window = m_directory.findChannelWindow(line.param(1));
    if (!window)
        return;
    window->setTopic(line.command == "332" ? line.param(2) : std::string());
}

void ChannelMembership::userkicked(const irc::Message& line) {
    // Parameters: the channel, the victim, the reason (which servers always send, though the
    // line is complete without it).
    if (line.params.size() < 2)
        return;
    const std::string& victim = line.params[1];
    const std::string& reason = line.param(2);
    const std::string& kicker = line.nick;
    const std::string& channel = line.channel();
    if (isUser(victim)) {
        // Told whatever the "Kick" option says: the user has to know why the channel is gone.
        m_delivery.chanwrite({.channel = channel,
                              .text = texts::YouWereKicked + kicker + inBrackets(reason),
                              .kind = irc::ChanwriteKind::Kick,
                              .colour = MessageDelivery::LeaveGrey,
                              .formatted = true});
        channelLeft(channel);
        return;
    }
    if (m_state.show.kick)
        m_delivery.chanwrite(
            {.channel = channel,
             .text = texts::KickColour + victim + texts::WasKickedBy + kicker + inBrackets(reason),
             .kind = irc::ChanwriteKind::Kick,
             .colour = MessageDelivery::LeaveGrey,
             .formatted = true});
    // The kicked member is no longer in the channel.
    if (conversation::ChannelWindow* window = m_directory.findChannelWindow(channel))
        leave(*window, victim);
}

void ChannelMembership::modechange(const irc::Message& line) {
    // Parameters: the channel, the mode changes ("+ov-b"), then one parameter for each change
    // whose letter takes one, in order.
    const std::vector<std::string>& parameters = line.params;
    if (parameters.size() < 2 || !parameters[0].starts_with('#'))
        return; // the user's own modes, or no change
    const std::string& channel = parameters[0];
    const std::string& setter = line.nick;
    std::size_t next = 2;
    bool set = true;
    for (char letter : parameters[1]) {
        if (letter == '+' || letter == '-') {
            set = letter == '+';
            continue;
        }
        std::string parameter;
        if (m_features.takesParameter(letter, set) && next < parameters.size())
            parameter = parameters[next++];
        // The channel's key, for joining it again after a lost connection.
        if (letter == 'k') {
            if (set && !parameter.empty())
                m_status.connection().channelKeys().keySet(channel, parameter);
            else if (!set)
                m_status.connection().channelKeys().keyRemoved(channel);
        }
        char prefix = m_features.prefixOf(letter);
        if (prefix != 0 && !parameter.empty()) {
            if (conversation::ChannelWindow* window = m_directory.channelWindow(channel))
                conversation::NickList(window->nickList(), m_features)
                    .setStatus(parameter, prefix, set);
        }
        if (m_state.show.mode) {
            // Each change is told on a line of its own, named by its parameter (the setter for
            // a mask, the channel for a change without one).
            std::string subject = parameter.empty()            ? channel
                                  : parameter.starts_with('*') ? setter
                                                               : parameter;
            std::string change{set ? '+' : '-', letter};
            m_delivery.chanwrite({.channel = channel,
                                  .text = subject + texts::ModeIsNow + change,
                                  .kind = irc::ChanwriteKind::Mode,
                                  .colour = MessageDelivery::LeaveGrey});
        }
    }
}

void ChannelMembership::nickchanged(const irc::Message& line) {
    // The new nick is the first parameter, with or without a colon before it.
    const std::string& oldNick = line.nick;
    const std::string& nick = line.param(0);
    if (isUser(oldNick))
        m_status.connection().setNicko(nick);
    else
        followPrivateChat(oldNick, nick);
    for (conversation::ChannelWindow* window : m_directory.channelScan())
        if (conversation::NickList(window->nickList(), m_features).rename(oldNick, nick) &&
            m_state.show.nickChange)
            tellChannel(*window, oldNick + texts::NowKnownAs + nick);
    if (m_state.show.nickChange)
        conversation::appendtext(m_status.conversation(),
                                 upper(oldNick) + texts::ChangedNick + nick + "\n",
                                 platform::colors::Red, false, false, m_state.fonts);
}

void ChannelMembership::followPrivateChat(const std::string& oldNick, const std::string& nick) {
    // A window's correspondent keeps it under the new nick, so that replies reach them and not
    // whoever takes the old nick.
    std::vector<conversation::PrivateWindow*> windows;
    const bool sameName = irc::sameIrcName(oldNick, nick);
    while (conversation::PrivateWindow* window = m_directory.findPrivateWindow(oldNick)) {
        m_directory.renamePrivateWindow(*window, nick);
        windows.push_back(window);
        if (sameName)
            break;
    }
    for (conversation::PrivateWindow* window : windows)
        conversation::appendtext(*window->view(), oldNick + texts::NowKnownAs + nick + "\n",
                                 MessageDelivery::LeaveGrey, false, false, m_state.fonts);
}

void ChannelMembership::serverFeatures(const irc::Message& line) {
    m_features.read(line.params);
}

bool ChannelMembership::isUser(const std::string& nick) const {
    return !nick.empty() && irc::sameIrcName(nick, m_status.connection().nicko());
}

void ChannelMembership::channelLeft(const std::string& channel) {
    if (conversation::ChannelWindow* window = m_directory.findChannelWindow(channel)) {
        window->channelLeft();
        conversation::NickList(window->nickList(), m_features).clear();
    }
}

} // namespace parlox::session
