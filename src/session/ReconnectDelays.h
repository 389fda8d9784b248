#pragma once

namespace parlox::session {

// The waits before each reconnect after a lost connection: 10 s, then twice the wait before,
// up to 5 minutes.
class ReconnectDelays {
public:
    static constexpr int First = 10;   // seconds
    static constexpr int Longest = 300; // seconds

    // The wait before the next attempt, in seconds.
    int next() {
        const int wait = m_next;
        m_next = wait * 2 < Longest ? wait * 2 : Longest;
        return wait;
    }
    // A connection was made and registered: the next loss starts from the first wait.
    void reset() { m_next = First; }

private:
    int m_next = First;
};

} // namespace parlox::session
