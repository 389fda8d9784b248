#pragma once

#include <string>

namespace parlox::conversation {
class ChannelWindow;
}

namespace parlox::protocol {

// The nick list changes a channel write applies after writing its text.
class NickListSteps {
public:
    virtual ~NickListSteps() = default;
    // Adds the member named by key (with "@" or "+" for an operator or voiced member) unless
    // an entry with exactly that text is listed.
    virtual void join(conversation::ChannelWindow& window, const std::string& key) = 0;
    // Removes the entries whose text is exactly key.
    virtual void leave(conversation::ChannelWindow& window, const std::string& key) = 0;
    // Adds every name of a names reply and counts the members in the list's header.
    virtual void names(conversation::ChannelWindow& window, const std::string& names) = 0;
};

} // namespace parlox::protocol
