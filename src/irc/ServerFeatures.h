#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace parlox::irc {

// What the server announced about channel modes in its 005 replies: which letters give members
// a status, shown before their nicks in names replies (PREFIX), and which letters take a
// parameter (CHANMODES). Until the server says otherwise, the statuses are owner, admin,
// operator, half-operator and voice, and the modes those of the usual servers.
class ServerFeatures {
public:
    ServerFeatures();

    // Takes the tokens of a 005 reply (PREFIX=(ov)@+, CHANMODES=b,k,l,imnpst; a leading "-"
    // takes one back to what it was before the server spoke).
    void read(const std::vector<std::string>& tokens);
    // The longest nick the server takes, from a 005 reply's NICKLEN=; 0 when the reply has none.
    static std::size_t nickLength(const std::vector<std::string>& tokens);

    // Whether the mode letter takes a parameter when set ("+") or taken away ("-").
    bool takesParameter(char letter, bool set) const;
    // The prefix of the member status that the mode letter gives; 0 if it gives none.
    char prefixOf(char letter) const;
    // Whether the character is a member status prefix.
    bool isPrefix(char c) const { return c != 0 && m_prefixes.find(c) != std::string::npos; }
    // The status prefixes, highest first.
    const std::string& prefixes() const { return m_prefixes; }
    // The position of the prefix among the prefixes, highest 0; the number of prefixes for one
    // that is not among them.
    std::size_t rank(char prefix) const;
    // The prefix of voice, 0 when the server has none.
    char voicePrefix() const { return prefixOf('v'); }

private:
    void readPrefix(std::string_view value);
    void readChannelModes(std::string_view value);

    std::string m_statusLetters; // the mode letters, in the order of their prefixes
    std::string m_prefixes;
    std::string m_listModes;    // always a parameter (CHANMODES group A)
    std::string m_settingModes; // always a parameter (B)
    std::string m_whenSetModes; // a parameter only when set (C); the rest never take one
};

} // namespace parlox::irc
