/*
 * Keeps a channel's members in a list view, found by their IRC-lowered nick as the key. Each
 * entry's tag holds the member's status prefixes, sorted by the server's rank. entryFor turns
 * nick, key and tag into the text and icon shown. Each change that adds or removes rows recounts
 * the header through countMembers.
 */
#include "conversation/NickList.h"

#include "conversation/ConversationTexts.h"
#include "irc/IrcNames.h"

#include <algorithm>
#include <utility>

namespace parlox::conversation {

std::string NickList::nickOf(const platform::ListEntry& entry) {
    // Nicks never begin with a blank.
    return entry.text.starts_with(' ') ? entry.text.substr(1) : entry.text;
}

bool NickList::lists(const platform::ListView& list, std::string_view nick) {
    return list.find(irc::ircLowered(nick)) >= 0;
}

void NickList::addNames(const std::vector<std::string>& names) {
    std::vector<platform::ListEntry> fresh;
    fresh.reserve(names.size());
    for (const std::string& name : names) {
        std::size_t statuses = 0;
        // Leading characters the server counts as prefixes are statuses; a name made only of
        // prefixes names no nick and is skipped.
        while (statuses < name.size() && m_features.isPrefix(name[statuses]))
            ++statuses;
        if (statuses == name.size())
            continue;
        std::string nick = name.substr(statuses);
        std::string key = irc::ircLowered(nick);
        std::string_view prefixes = std::string_view(name).substr(0, statuses);
        // A listed member keeps the statuses it has and gains the ones named. Its row is replaced
        // only when the entry changes, so a repeated reply leaves the view untouched.
        if (int row = m_list.find(key); row >= 0) {
            platform::ListEntry entry =
                entryFor(nick, std::move(key), joined(m_list.entry(row).tag, prefixes));
            if (entry != m_list.entry(row))
                m_list.replace(row, std::move(entry));
        } else {
            // A name repeated within one reply is listed once, as first named.
            fresh.push_back(entryFor(nick, std::move(key), joined({}, prefixes)));
        }
    }
    // New members go in with one call, and the header is recounted once for the whole reply.
    m_list.add(std::move(fresh));
    countMembers();
}

void NickList::join(const std::string& nick) {
    if (nick.empty() || lists(m_list, nick))
        return;
    m_list.add({entryFor(nick, irc::ircLowered(nick), {})});
    countMembers();
}

bool NickList::leave(const std::string& nick) {
    int row = m_list.find(irc::ircLowered(nick));
    if (row < 0)
        return false;
    m_list.remove(row);
    countMembers();
    return true;
}

void NickList::setStatus(const std::string& nick, char prefix, bool held) {
    if (nick.empty())
        return;
    int row = m_list.find(irc::ircLowered(nick));
    if (row < 0) {
        // An unlisted nick whose status is being taken away is still added, with no status.
        m_list.add(
            {entryFor(nick, irc::ircLowered(nick), held ? std::string(1, prefix) : std::string())});
        countMembers();
        return;
    }
    const platform::ListEntry& entry = m_list.entry(row);
    std::string statuses = entry.tag;
    // For example, tag "@" with '+' given becomes "@+", sorted by rank; taking '@' away leaves
    // "+", so the entry shows as voiced.
    if (held)
        statuses = joined(statuses, std::string_view(&prefix, 1));
    else
        std::erase(statuses, prefix);
    if (statuses != entry.tag)
        m_list.replace(row, entryFor(nickOf(entry), entry.key, statuses));
}

bool NickList::shownBefore(const platform::ListEntry& a, const platform::ListEntry& b) {
    const auto group = [](int icon) {
        // Only the icon decides the group, so an operator who is also voiced sorts with the
        // operators.
        return icon == OperatorIcon ? 0 : icon == VoicedIcon ? 1 : 2;
    };
    const int groupA = group(a.icon);
    const int groupB = group(b.icon);
    if (groupA != groupB)
        return groupA < groupB;
    // Keys are IRC lower case, so "Kim" and "kim" sort the same.
    return a.key < b.key;
}

bool NickList::rename(const std::string& oldNick, const std::string& newNick) {
    const std::string oldKey = irc::ircLowered(oldNick);
    const std::string newKey = irc::ircLowered(newNick);
    if (m_list.find(oldKey) < 0 || newNick.empty())
        return false;
    // Someone listed under the new nick already is a leftover: the nick is taken by this member.
    if (newKey != oldKey) {
        // A row listed under the new nick is removed first, so the new key appears once.
        if (int stale = m_list.find(newKey); stale >= 0) {
            m_list.remove(stale);
            countMembers();
        }
    }
    // The row is looked up again because removing the leftover can move the old nick's row.
    int row = m_list.find(oldKey);
    // The tag goes over unchanged, and entryFor works out the icon again from it.
    m_list.replace(row, entryFor(newNick, newKey, m_list.entry(row).tag));
    return true;
}

void NickList::clear() {
    m_list.clear();
    countMembers();
}

platform::ListEntry NickList::entryFor(const std::string& nick, std::string key,
                                       const std::string& held) const {
    // Every status above voice shows as operator; voice, and any status below it, as voiced.
    const char voice = m_features.voicePrefix();
    // A lower rank means a higher status. If '@' ranks 2 and voice '+' ranks 4, then held "@"
    // counts as operator and held "+" as voiced.
    const std::size_t voiceRank = m_features.rank(voice);
    const bool operatorStatus = std::any_of(held.begin(), held.end(), [&](char prefix) {
        return prefix != voice && m_features.rank(prefix) < voiceRank;
    });
    if (operatorStatus)
        return {" " + nick, OperatorIcon, std::move(key), held};
    return {nick, held.empty() ? PlainIcon : VoicedIcon, std::move(key), held};
}

std::string NickList::joined(const std::string& held, std::string_view more) const {
    std::string statuses = held;
    for (char prefix : more)
        if (statuses.find(prefix) == std::string::npos)
            statuses += prefix;
    // Ties in rank are broken by the character, so the same set of prefixes always gives the same
    // tag.
    std::sort(statuses.begin(), statuses.end(), [&](char a, char b) {
        return std::pair(m_features.rank(a), a) < std::pair(m_features.rank(b), b);
    });
    return statuses;
}

void NickList::countMembers() {
    m_list.setHeader(texts::UsersHeader + std::to_string(m_list.count()));
}

} // namespace parlox::conversation
