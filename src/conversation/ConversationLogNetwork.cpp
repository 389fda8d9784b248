#include "conversation/ConversationLogNetwork.h"

namespace parlox::conversation {

namespace {

constexpr std::string_view NetworkFeature = "NETWORK=";

} // namespace

void ConversationLogNetwork::serverLine(const irc::Message& line) {
    // Replies carry at least the user's nick as a parameter.
    if (line.params.empty())
        return;
    if (line.command == "001") {
        m_name = line.prefix;
        return;
    }
    if (line.command != "005")
        return;
    for (const std::string& token : line.params)
        if (token.starts_with(NetworkFeature) && token.size() > NetworkFeature.size())
            m_name = token.substr(NetworkFeature.size());
}

} // namespace parlox::conversation
