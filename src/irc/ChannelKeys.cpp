/*
 * Remembers channel keys by IRC-lowercased channel name, so case variants share one entry, and
 * rebuilds JOIN parameters with keyed channels first.
 */
#include "irc/ChannelKeys.h"

#include "irc/IrcNames.h"
#include "irc/Message.h"
#include "platform/AsciiCase.h"

namespace parlox::irc {

namespace {

// Keeps empty parts, since the loop runs while start is at most the length: "a,,b" gives a, empty,
// b; empty text gives one empty part.
std::vector<std::string> commaSeparated(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

} // namespace

void ChannelKeys::lineSent(std::string_view line) {
    const Message message{std::string(line)};
    if (!platform::equalsIgnoringAsciiCase(message.command, "JOIN") || message.params.size() < 2)
        return;
    const std::vector<std::string> channels = commaSeparated(message.params[0]);
    const std::vector<std::string> keys = commaSeparated(message.params[1]);
    // Keys pair with channels by position; extra channels get none, and empty names or keys are
    // skipped: "JOIN #a,#b ,k" stores only k for #b.
    for (std::size_t i = 0; i < channels.size() && i < keys.size(); ++i)
        if (!channels[i].empty() && !keys[i].empty())
            keySet(channels[i], keys[i]);
}

void ChannelKeys::keySet(const std::string& channel, const std::string& key) {
    m_keys[ircLowered(channel)] = key;
}

void ChannelKeys::keyRemoved(const std::string& channel) {
    m_keys.erase(ircLowered(channel));
}

std::string ChannelKeys::keyOf(std::string_view channel) const {
    const auto found = m_keys.find(ircLowered(channel));
    return found == m_keys.end() ? std::string() : found->second;
}

std::string ChannelKeys::joinParameters(const std::vector<std::string>& channels) const {
    std::string keyed;
    std::string keys;
    std::string plain;
    for (const std::string& channel : channels) {
        const std::string key = keyOf(channel);
        std::string& list = key.empty() ? plain : keyed;
        list += (list.empty() ? "" : ",") + channel;
        if (!key.empty())
            keys += (keys.empty() ? "" : ",") + key;
    }
    // Keyed channels come first, as keys match channels by position: #a with key x, #b without one
    // and #c with key y give "#a,#c,#b x,y".
    std::string targets = keyed;
    if (!plain.empty())
        targets += (targets.empty() ? "" : ",") + plain;
    return keys.empty() ? targets : targets + " " + keys;
}

} // namespace parlox::irc
