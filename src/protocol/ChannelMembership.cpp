/*
 * Keeps each channel window's nick list in step with server lines and writes the membership texts.
 * An operator is listed as the nick after one leading blank with the operator icon, and a voiced
 * or plain member as the bare nick with its icon, so a member's status lives in its single entry.
 * The line handlers (userjoined, userleft, userkicked, modechange, nickchanged) take nicks and
 * channels from the line with the getword and getnick helpers. They either pass a text to the
 * delivery's chanwrite or, when that text is switched off, change the list themselves through
 * join, leave, AddIconNick and removeMember.
 */
#include "protocol/ChannelMembership.h"

#include "conversation/ChannelWindow.h"
#include "conversation/RichText.h"
#include "protocol/MessageDelivery.h"
#include "protocol/MessageParts.h"
#include "protocol/ProtocolTexts.h"

#include <algorithm>
#include <cctype>

namespace parlox::protocol {

namespace {

// Strips every CR and LF anywhere in the text, not only at its end, so a server's line ending
// never reaches a nick or a reason.
std::string withoutLineEnds(std::string text) {
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}

// The leading blank is what sets an operator's entry apart from a plain or voiced entry of the
// same nick.
std::string operatorEntry(const std::string& nick) {
    return " " + nick;
}

// The first entry whose text is exactly `text`, or -1.
int find(const platform::ListView& list, const std::string& text) {
    // Compares whole entry texts, so "bob" does not match the operator entry " bob".
    for (int i = 0; i < list.count(); ++i)
        if (list.text(i) == text)
            return i;
    return -1;
}

void removeExactly(platform::ListView& list, const std::string& text) {
    // Walks from the end so a removal does not shift entries still to be checked, and every
    // duplicate goes, not just the first.
    for (int i = list.count() - 1; i >= 0; --i)
        if (list.text(i) == text)
            list.remove(i);
}

// The new nick of a NICK line: the text after the colon that follows the prefix, or word 2
// without one. The prefix may hold colons of its own (a user's IPv6 host), so the search for
// the colon starts after it.
std::string newNick(const std::string& line) {
    // Example: for ":a!u@::1 NICK :b\r\n" the prefix ends at the first blank, the colon search
    // starts there past the IPv6 colons, and the result is "b". Without a prefix the search starts
    // at 0, so "NICK :b" also gives "b".
    std::size_t prefixEnd = line.starts_with(':') ? line.find(' ') : 0;
    // A prefix with no blank leaves npos, and npos falls through to the word lookup below.
    std::size_t colon = prefixEnd == std::string::npos ? prefixEnd : line.find(':', prefixEnd);
    if (colon == std::string::npos)
        return withoutLineEnds(getword(line, 2));
    return withoutLineEnds(line.substr(colon + 1));
}

// Each byte goes through unsigned char so std::toupper never gets a negative value for a byte
// above 127.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

void ChannelMembership::AddIconNick(platform::ListView& list, std::string nick) {
    // Servers that know more ranks than operator and voice name owners, admins and half
    // operators with "~", "&" and "%"; they are listed as operators, so that they can be found
    // again when they leave or change their nick.
    if (nick.starts_with('~') || nick.starts_with('&') || nick.starts_with('%'))
        nick[0] = '@';
    // Any existing entry of the nick is dropped first, so "@bob" after a voiced "bob" leaves only
    // " bob".
    if (nick.starts_with('@')) {
        nick.erase(0, 1);
        removeMember(list, nick);
        list.add(operatorEntry(nick), OperatorIcon);
    } else if (nick.starts_with('+')) {
        nick.erase(0, 1);
        if (find(list, operatorEntry(nick)) >= 0)
            return; // an operator keeps the operator's entry
        // Only the bare entry is replaced: "+bob" with a plain "bob" listed swaps it for a voiced
        // "bob".
        removeExactly(list, nick);
        list.add(nick, VoicedIcon);
    } else if (!IsNickAlreadyThere(list, nick)) {
        list.add(nick, PlainIcon);
    }
}

// One leading blank is stripped from each entry so the operator entry " bob" matches "bob"; rank
// signs are not stripped and count as part of the text.
bool ChannelMembership::IsNickAlreadyThere(const platform::ListView& list,
                                           const std::string& nick) {
    for (int i = 0; i < list.count(); ++i) {
        std::string text = list.text(i);
        if (text.starts_with(' '))
            text.erase(0, 1);
        if (text == nick)
            return true;
    }
    return false;
}

// Takes off both the bare and the operator entry and returns how many entries went; userleft uses
// a count above 0 to tell that a quitting member was in that channel.
int ChannelMembership::removeMember(platform::ListView& list, const std::string& nick) {
    int before = list.count();
    removeExactly(list, nick);
    removeExactly(list, operatorEntry(nick));
    return before - list.count();
}

void ChannelMembership::join(conversation::ChannelWindow& window, const std::string& key) {
    // The add is skipped only when an entry is exactly the key; AddIconNick itself still keeps a
    // plain nick from being listed twice.
    if (find(window.nickList(), key) < 0)
        AddIconNick(window.nickList(), key);
}

void ChannelMembership::leave(conversation::ChannelWindow& window, const std::string& key) {
    // An empty key is skipped: it would match empty entries and the bare operator entry " ".
    if (!key.empty())
        removeMember(window.nickList(), key);
}

void ChannelMembership::names(conversation::ChannelWindow& window, const std::string& names) {
    platform::ListView& list = window.nickList();
    // Empty words, as from doubled blanks, are skipped; each other word may carry a rank sign.
    for (const std::string& name : getwords(names))
        if (!name.empty())
            AddIconNick(list, name);
    // The header counts entries after the additions: three entries give UsersHeader followed by
    // "3".
    list.setHeader(texts::UsersHeader + std::to_string(list.count()));
}

void ChannelMembership::nameslist(const std::string& line) {
    m_delivery.chanwrite(getchannel(line), getmsg(line), ChanwriteKind::Names, std::nullopt, "",
                         false);
}

void ChannelMembership::userjoined(const std::string& line) {
    std::string nick = getnick(line);
    std::string channel = getchannel(line);
    if (!m_state.show.join) {
        // No text, but the member still joins the list.
        if (conversation::ChannelWindow* window = m_directory.channelWindow(channel))
            join(*window, nick);
        return;
    }
    m_delivery.chanwrite(channel, nick + texts::HasJoined + channel, ChanwriteKind::Join,
                         MessageDelivery::JoinGrey, nick, false);
}

void ChannelMembership::userleft(const std::string& line) {
    std::string nick = getnick(line);
    // A QUIT names no channel, so every channel window is scanned, and the quit text goes to the
    // status conversation once for each window the nick was removed from.
    if (getword(line, 1) == "QUIT") {
        for (conversation::ChannelWindow* window : m_directory.channelScan())
            if (removeMember(window->nickList(), nick) > 0)
                m_status.conversation().insertText(nick + texts::QuitText, {});
        return;
    }
    std::string channel = getchannel(line);
    std::string text = nick + texts::HasLeft + channel;
    // The user's own part is only written to the status conversation; no list is changed here.
    if (nick == m_status.nicko()) {
        if (m_state.show.leave)
            m_status.conversation().insertText(text + "\r\n", {});
    } else if (m_state.show.leave) {
        // With leave texts shown, the nick goes with the text to chanwrite; only when they are
        // hidden is the member removed here.
        m_delivery.chanwrite(channel, text, ChanwriteKind::Leave, MessageDelivery::LeaveGrey, nick,
                             false);
    } else if (conversation::ChannelWindow* window = m_directory.channelWindow(channel)) {
        leave(*window, nick);
    }
}

void ChannelMembership::userkicked(const std::string& line) {
    std::vector<std::string> words = getwords(line);
    // Fewer than five words and the line is dropped: word 3 is the victim and word 4 the reason.
    if (words.size() < 5)
        return;
    std::string victim = words[3];
    std::string reason = withoutLineEnds(words[4]);
    std::string channel = getchannel(line);
    if (m_state.show.kick)
        m_delivery.chanwrite(channel,
                             texts::KickColour + victim + texts::WasKickedBy + getnick(line) +
                                 " (" + reason + ")",
                             ChanwriteKind::Kick, MessageDelivery::LeaveGrey, "", true);
    // The kicked member is no longer in the channel.
    if (conversation::ChannelWindow* window = m_directory.findChannelWindow(channel))
        removeMember(window->nickList(), victim);
}

void ChannelMembership::modechange(const std::string& line) {
    std::vector<std::string> words = getwords(line);
    // Same five-word rule: word 3 is the mode and word 4 its target; a target starting with "*" is
    // replaced by the sender's nick.
    if (words.size() < 5)
        return;
    std::string mode = words[3];
    std::string target = withoutLineEnds(words[4]);
    if (target.starts_with('*'))
        target = getnick(line);
    std::string channel = getchannel(line);

    // Only a single operator or voice change touches the list; any other mode is only reported.
    // Example: "-o bob" with " bob" listed removes the operator entry and lists "bob" plain, while
    // "-v bob" for an operator finds no bare entry and leaves the operator entry as it is.
    if (mode == "+o" || mode == "-o" || mode == "+v" || mode == "-v") {
        if (conversation::ChannelWindow* window = m_directory.channelWindow(channel)) {
            platform::ListView& list = window->nickList();
            bool wasListed = IsNickAlreadyThere(list, target);
            if (mode == "+o") {
                AddIconNick(list, "@" + target);
            } else if (mode == "+v") {
                AddIconNick(list, "+" + target);
            } else if (mode == "-o" ? find(list, operatorEntry(target)) >= 0
                                    : find(list, target) >= 0) {
                // The member stays, without the status taken away.
                removeMember(list, target);
                list.add(target, PlainIcon);
            }
            // A member whose status is taken away but who was not listed before is added as plain,
            // so the change still brings them into the list.
            if (!wasListed && mode.starts_with('-'))
                AddIconNick(list, target);
        }
    }
    if (m_state.show.mode)
        m_delivery.chanwrite(channel, target + texts::ModeIsNow + mode, ChanwriteKind::Mode,
                             MessageDelivery::LeaveGrey, "", false);
}

void ChannelMembership::nickchanged(const std::string& line) {
    if (line.empty())
        return;
    std::string oldNick = getnick(line);
    std::string nick = newNick(line);
    // The user's own nick follows the change before the lists are updated.
    if (m_status.nicko() == oldNick)
        m_status.setNicko(nick);
    for (conversation::ChannelWindow* window : m_directory.channelScan()) {
        platform::ListView& list = window->nickList();
        // The member keeps the status the entry showed.
        if (find(list, operatorEntry(oldNick)) >= 0) {
            removeMember(list, oldNick);
            list.add(operatorEntry(nick), OperatorIcon);
        } else if (int at = find(list, oldNick); at >= 0) {
            // A bare entry keeps its icon, voiced or plain, under the new nick.
            int icon = list.icon(at);
            removeExactly(list, oldNick);
            list.add(nick, icon);
        }
    }
    // The old nick is shown upper-cased, in red, in the status conversation.
    if (m_state.show.nickChange)
        conversation::appendtext(m_status.conversation(),
                                 upper(oldNick) + texts::ChangedNick + nick + "\n",
                                 platform::colors::Red, false, false, m_state.fonts);
}

} // namespace parlox::protocol
