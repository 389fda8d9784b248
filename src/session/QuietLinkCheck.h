#pragma once

#include "platform/Timer.h"

#include <functional>
#include <memory>

namespace parlox::session {

// Finds a link that went silent without closing (a router that forgot the connection, a server
// that hangs): when nothing has arrived for a whole interval, a PING of our own goes out; when
// nothing has arrived an interval after it either, the link counts as lost.
class QuietLinkCheck {
public:
    static constexpr int Interval = 60'000; // ms

    QuietLinkCheck(platform::TimerFactory& timers, std::function<void()> sendPing,
                   std::function<void()> timedOut);

    // Watching starts afresh (the connection opened) or stops (it closed).
    void start();
    void stop();
    // Something arrived from the server.
    void heard() { m_heard = true; }
    // The interval's tick.
    void tick();

private:
    std::unique_ptr<platform::Timer> m_timer;
    std::function<void()> m_sendPing;
    std::function<void()> m_timedOut;
    bool m_heard = false;
    bool m_pinged = false;
};

} // namespace parlox::session
