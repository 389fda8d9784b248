#pragma once

#include "platform/Timer.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace parlox::session {

// Lines received and waiting to be handled, handled in order for at most Budget in one turn of
// the event loop; what is left waits for a later turn (a timer of 1 ms), so the interface is
// laid out, painted and answers between slices. One costly line after another (a bouncer
// putting the user into a thousand channels at once, each opening a window) then never freezes
// the program for long, and a PING queued behind them is still answered in its turn.
class LineQueue {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Handler = std::function<void(const std::string& line)>;

    // The time lines are handled for in one go. A line started within it is handled whole.
    static constexpr std::chrono::milliseconds Budget{15};

    // `handler` takes each line in order; `drained` is told each time the last waiting line has
    // been handled.
    LineQueue(platform::TimerFactory& timers, Handler handler, std::function<void()> drained);
    LineQueue(const LineQueue&) = delete;
    LineQueue& operator=(const LineQueue&) = delete;

    // The clock the budget is measured by; by default the steady clock.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    void push(std::string line) { m_lines.push_back(std::move(line)); }
    // Lines were pushed: they are handled now, unless earlier lines wait for the next turn (or
    // are being handled now), in which case they follow those.
    void arrived();
    // Forgets the waiting lines; safe inside the handler.
    void clear();
    bool empty() const { return m_lines.empty(); }
    std::size_t size() const { return m_lines.size(); }

private:
    void handle();

    Handler m_handle;
    std::function<void()> m_drained;
    std::unique_ptr<platform::Timer> m_nextTurn;
    Clock m_clock;
    std::deque<std::string> m_lines;
    bool m_handling = false; // a handler may run a nested event loop: lines keep their order
};

} // namespace parlox::session
