#pragma once

#include <array>

namespace parlox::session {

// Where the connection attempts stand. The counters live as long as the connect attempts and
// carry over from one server to the next.
struct RetryCounters {
    int rangeIndex = 0;       // position (from 1) in a list entry's port range, of the last attempt
    int defaultPortIndex = 0; // position (from 1) in DefaultPorts, of the last attempt
    int attempts = 0;         // attempts of the retry timer since the user was last asked
};

// The ports tried, in this order, for a server without a port field (a built-in network or a
// host typed into the server box).
inline constexpr std::array<int, 9> DefaultPorts{6662, 6667, 6663, 6664, 6665,
                                                 6666, 6668, 6669, 7001};

} // namespace parlox::session
