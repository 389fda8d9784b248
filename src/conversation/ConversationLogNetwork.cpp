#include "conversation/ConversationLogNetwork.h"

#include "irc/LineParameters.h"

namespace parlox::conversation {

namespace {

constexpr std::string_view NetworkFeature = "NETWORK=";

} // namespace

void ConversationLogNetwork::serverLine(std::string_view line) {
    // Only the numeric after the prefix matters; every other line is passed over at once.
    std::string_view sender;
    std::string_view rest = line;
    if (rest.starts_with(':')) {
        const std::size_t blank = rest.find(' ');
        if (blank == std::string_view::npos)
            return;
        sender = rest.substr(1, blank - 1);
        rest.remove_prefix(blank + 1);
    }
    if (rest.starts_with("001 ")) {
        m_name = std::string(sender);
        return;
    }
    if (!rest.starts_with("005 "))
        return;
    for (const std::string& token : irc::lineParameters(line))
        if (token.starts_with(NetworkFeature) && token.size() > NetworkFeature.size())
            m_name = token.substr(NetworkFeature.size());
}

} // namespace parlox::conversation
