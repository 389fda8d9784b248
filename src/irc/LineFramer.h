#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace parlox::irc {

// Cuts the bytes of a connection into lines and hands each complete line on, in order, without
// its end. A line ends at LF, with or without a CR before it (servers and bouncers send either).
// A CR elsewhere ends nothing. A partial line is
// kept until the rest arrives, across any number of arrivals.
//
// The handler may feed more bytes (a modal question runs a nested event loop in which more
// data arrive) or reset the framer (the connection closed); both are safe.
class LineFramer {
public:
    // The line is the handler's own (a copy of the bytes), so it may keep it without copying.
    using LineHandler = std::function<void(std::string line)>;

    // A partial line longer than this cannot be IRC; it is dropped up to its line end so that
    // a peer that never ends a line cannot make the program hold unbounded memory.
    static constexpr std::size_t MaxPartialLine = 1 << 20;

    explicit LineFramer(LineHandler handler) : m_handler(std::move(handler)) {}

    void feed(std::string_view bytes);
    // Forgets a partial line (the connection was replaced).
    void reset();
    // The peer closed: a partial line it left is handed on as if it had ended, then the framer
    // starts afresh. Nothing the peer sent is lost.
    void finish();
    std::size_t pendingBytes() const { return m_pending.size() - m_consumed; }

private:
    void dropOverlongPartial();

    LineHandler m_handler;
    std::string m_pending;
    std::size_t m_consumed = 0; // bytes at the front of m_pending already handed on
    std::size_t m_searched = 0; // bytes known to hold no LF after m_consumed
    bool m_discarding = false;  // inside an over-long line, dropping up to its line end
    bool m_framing = false;     // inside feed(): a nested feed only appends
};

} // namespace parlox::irc
