#pragma once

#include "irc/ServerFeatures.h"
#include "platform/ListView.h"

#include <string>
#include <string_view>
#include <vector>

namespace parlox::conversation {

// A channel window's nick list seen as the channel's members. Each member is one entry, found
// by nick under IRC's rules (its key is the nick in IRC's lower case). The entry shows the
// highest status the member holds: a blank and the nick with the operator icon for operators
// (owners, admins and half-operators too), the nick with the voice icon for voiced members,
// the bare nick with the plain icon for the rest. The entry's tag keeps every status prefix
// the member holds, highest first, so that losing one status shows the next. The header
// counts the members after every change.
class NickList {
public:
    enum Icon { PlainIcon = 1, OperatorIcon = 2, VoicedIcon = 3 };

    NickList(platform::ListView& list, const irc::ServerFeatures& features)
        : m_list(list), m_features(features) {}

    // The order members are shown in, as in every IRC client: operators, then voiced members,
    // then the rest, each group by nick with letter case ignored (IRC's lower case).
    static bool shownBefore(const platform::ListEntry& a, const platform::ListEntry& b);

    // The nick an entry shows, without the blank an operator's entry begins with.
    static std::string nickOf(const platform::ListEntry& entry);
    // Whether the nick is listed, whatever its status.
    static bool lists(const platform::ListView& list, std::string_view nick);

    // Adds the names of a names reply as one change. A name carries its status prefixes
    // ("@+kim" for an operator who is also voiced); a member listed already gains the statuses
    // named.
    void addNames(const std::vector<std::string>& names);
    // Adds a member without status unless the nick is listed.
    void join(const std::string& nick);
    // Removes the member; false if the nick was not listed.
    bool leave(const std::string& nick);
    // Gives the member the status of the prefix, or takes it away. A member not listed yet is
    // added: only members can be given a status.
    void setStatus(const std::string& nick, char prefix, bool held);
    // The member keeps its statuses under the new nick; false if the old nick was not listed.
    bool rename(const std::string& oldNick, const std::string& newNick);
    // No members: the user has left the channel or joins it afresh.
    void clear();

private:
    // The entry of a member; `key` is the nick in IRC's lower case.
    platform::ListEntry entryFor(const std::string& nick, std::string key,
                                 const std::string& held) const;
    // The prefixes of `held` and `more`, each once, highest first.
    std::string joined(const std::string& held, std::string_view more) const;
    void countMembers();

    platform::ListView& m_list;
    const irc::ServerFeatures& m_features;
};

} // namespace parlox::conversation
