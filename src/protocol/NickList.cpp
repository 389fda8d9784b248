/*
 * Keeps a channel's member list in a list view whose entries carry the shown text, an icon, the
 * nick lowered by IRC rules as lookup key, and a tag of status prefixes sorted by the server's
 * rank. Changes look rows up by that key and rebuild an entry through entryFor when its nick or
 * statuses change. After rows are added or removed, countMembers refreshes the count in the
 * header.
 */
#include "protocol/NickList.h"

#include "protocol/IrcNames.h"
#include "protocol/ProtocolTexts.h"

#include <algorithm>
#include <unordered_map>

namespace parlox::protocol {

namespace {

// The nick an entry shows: an operator's entry has a blank before it, and nicks never begin
// with one.
std::string nickOf(const platform::ListEntry& entry) {
    return entry.text.starts_with(' ') ? entry.text.substr(1) : entry.text;
}

} // namespace

bool NickList::lists(const platform::ListView& list, std::string_view nick) {
    // Compared by the lowered key, so nicks differing only in letter case count as one member.
    return list.find(ircLowered(nick)) >= 0;
}

void NickList::addNames(const std::vector<std::string>& names) {
    std::vector<platform::ListEntry> fresh;
    std::unordered_map<std::string, std::size_t> inBatch; // key -> position in `fresh`
    for (const std::string& name : names) {
        std::size_t statuses = 0;
        // Leading characters the server lists as prefixes are split off: where '@' and '+' are
        // prefixes, "@+alice" gives prefixes "@+" and nick "alice".
        while (statuses < name.size() && m_features.isPrefix(name[statuses]))
            ++statuses;
        std::string nick = name.substr(statuses);
        // A name made only of prefixes is skipped.
        if (nick.empty())
            continue;
        std::string_view prefixes = std::string_view(name).substr(0, statuses);
        std::string key = ircLowered(nick);
        // A listed member keeps its statuses and gains the new ones; its row is rewritten only
        // when the entry differs.
        if (int row = m_list.find(key); row >= 0) {
            platform::ListEntry entry = entryFor(nick, joined(m_list.entry(row).tag, prefixes));
            if (entry != m_list.entry(row))
                m_list.replace(row, std::move(entry));
        } else if (auto listed = inBatch.find(key); listed != inBatch.end()) {
            platform::ListEntry& entry = fresh[listed->second];
            entry = entryFor(nick, joined(entry.tag, prefixes));
        } else {
            inBatch.emplace(key, fresh.size());
            fresh.push_back(entryFor(nick, joined({}, prefixes)));
        }
    }
    // New members are added in one call, in reply order.
    m_list.add(std::move(fresh));
    countMembers();
}

void NickList::join(const std::string& nick) {
    // Empty nicks and members already listed are ignored, so a repeated join adds no second row.
    if (nick.empty() || lists(m_list, nick))
        return;
    m_list.add({entryFor(nick, {})});
    countMembers();
}

bool NickList::leave(const std::string& nick) {
    int row = m_list.find(ircLowered(nick));
    // The result tells the caller whether the nick was listed at all.
    if (row < 0)
        return false;
    m_list.remove(row);
    countMembers();
    return true;
}

void NickList::setStatus(const std::string& nick, char prefix, bool held) {
    if (nick.empty())
        return;
    int row = m_list.find(ircLowered(nick));
    // An unlisted nick is added, holding the status only when it is being granted.
    if (row < 0) {
        m_list.add({entryFor(nick, held ? std::string(1, prefix) : std::string())});
        countMembers();
        return;
    }
    const platform::ListEntry& entry = m_list.entry(row);
    std::string statuses = entry.tag;
    // Granting keeps the tag sorted by rank; removing drops every copy of that prefix.
    if (held)
        statuses = joined(statuses, std::string_view(&prefix, 1));
    else
        std::erase(statuses, prefix);
    if (statuses != entry.tag)
        m_list.replace(row, entryFor(nickOf(entry), statuses));
}

void NickList::rename(const std::string& oldNick, const std::string& newNick) {
    const std::string oldKey = ircLowered(oldNick);
    const std::string newKey = ircLowered(newNick);
    // Nothing changes when the old nick is unlisted or the new one is empty.
    if (m_list.find(oldKey) < 0 || newNick.empty())
        return;
    // Someone listed under the new nick already is a leftover: the nick is taken by this member.
    if (newKey != oldKey) {
        if (int stale = m_list.find(newKey); stale >= 0) {
            m_list.remove(stale);
            countMembers();
        }
    }
    // Looked up again because removing the stale row may shift the member's row.
    int row = m_list.find(oldKey);
    // Statuses carry over unchanged.
    m_list.replace(row, entryFor(newNick, m_list.entry(row).tag));
}

void NickList::clear() {
    m_list.clear();
    countMembers();
}

platform::ListEntry NickList::entryFor(const std::string& nick, const std::string& held) const {
    // Every status above voice shows as operator; voice, and any status below it, as voiced.
    const char voice = m_features.voicePrefix();
    const std::size_t voiceRank = m_features.rank(voice);
    // A lower rank means a higher status: with '@' ranked above voice '+', held "@+" shows as
    // operator, "+" as voiced, and an empty tag as plain.
    const bool operatorStatus = std::any_of(held.begin(), held.end(), [&](char prefix) {
        return prefix != voice && m_features.rank(prefix) < voiceRank;
    });
    if (operatorStatus)
        return {" " + nick, OperatorIcon, ircLowered(nick), held};
    return {nick, held.empty() ? PlainIcon : VoicedIcon, ircLowered(nick), held};
}

std::string NickList::joined(const std::string& held, std::string_view more) const {
    std::string statuses = held;
    // Each new prefix is added once, then stable-sorted by rank: held "+" with "@" gives "+@",
    // sorted to "@+" when '@' ranks first.
    for (char prefix : more)
        if (statuses.find(prefix) == std::string::npos)
            statuses += prefix;
    std::stable_sort(statuses.begin(), statuses.end(),
                     [&](char a, char b) { return m_features.rank(a) < m_features.rank(b); });
    return statuses;
}

void NickList::countMembers() {
    m_list.setHeader(texts::UsersHeader + std::to_string(m_list.count()));
}

} // namespace parlox::protocol
