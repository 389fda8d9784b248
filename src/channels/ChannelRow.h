#pragma once

#include <string>

namespace parlox::channels {

// One channel of the server's channel list: its name, how many users it has, its topic.
struct ChannelRow {
    std::string name;
    long users = 0;
    std::string topic;
    friend bool operator==(const ChannelRow&, const ChannelRow&) = default;
};

} // namespace parlox::channels
