#pragma once

#include <string>

namespace parlox::conversation {
class ChannelWindow;
}

namespace parlox::conversation {

// The nick list changes a channel write applies after writing its text.
class NickListSteps {
public:
    virtual ~NickListSteps() = default;
    // Adds the nick as a member without status unless it is listed.
    virtual void join(conversation::ChannelWindow& window, const std::string& nick) = 0;
    // Removes the member with this nick, if listed.
    virtual void leave(conversation::ChannelWindow& window, const std::string& nick) = 0;
    // Adds every name of a names reply (the names with their status prefixes, apart by blanks).
    virtual void names(conversation::ChannelWindow& window, const std::string& names) = 0;
};

} // namespace parlox::conversation
