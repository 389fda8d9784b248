#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace parlox::irc {

// The keys (channel passwords) of the channels joined on a connection, as the user gave them in
// JOIN lines and as mode changes set or removed them, so that a join after a reconnect can give
// them again.
class ChannelKeys {
public:
    // A line going to the server: a JOIN with keys ("JOIN #a,#b keyA,keyB") notes them.
    void lineSent(std::string_view line);
    // The channel's key was set ("+k key") or removed ("-k").
    void keySet(const std::string& channel, const std::string& key);
    void keyRemoved(const std::string& channel);
    // The channel's key; empty when none is known.
    std::string keyOf(std::string_view channel) const;

    // The JOIN line's parameters for the channels, each with its key where one is known: the
    // channels with keys first, as IRC pairs keys with channels by their place.
    std::string joinParameters(const std::vector<std::string>& channels) const;

private:
    std::map<std::string, std::string> m_keys; // by the channel's lowered name
};

} // namespace parlox::irc
