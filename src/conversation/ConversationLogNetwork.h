#pragma once

#include "irc/Message.h"

#include <string>

namespace parlox::conversation {

// The network a connection's conversations are logged under, read from the server's lines:
// the NETWORK= feature of its 005 replies when it sends one, else the name the server gave
// itself as the sender of its 001 welcome. Each welcome starts the reading again, so a
// connection to another network logs under that one.
class ConversationLogNetwork {
public:
    // Every line from the server.
    void serverLine(const irc::Message& line);
    // Empty before the first welcome.
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

} // namespace parlox::conversation
