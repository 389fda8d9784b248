/*
 * A repeating timer drives the check. A tick after traffic clears both flags, the first silent
 * tick sends a PING, and a second silent tick in a row stops the timer and reports the timeout.
 */
#include "session/QuietLinkCheck.h"

namespace parlox::session {

QuietLinkCheck::QuietLinkCheck(platform::TimerFactory& timers, std::function<void()> sendPing,
                               std::function<void()> timedOut)
    : m_timer(timers.create()), m_sendPing(std::move(sendPing)), m_timedOut(std::move(timedOut)) {
    m_timer->setInterval(Interval);
    m_timer->setEnabled(false);
    m_timer->setOnTick([this] { tick(); });
}

void QuietLinkCheck::start() {
    m_heard = false;
    m_pinged = false;
    m_timer->setEnabled(false);
    // Disabling first restarts the interval, so the first tick comes a full Interval after start.
    m_timer->setEnabled(true);
}

void QuietLinkCheck::stop() {
    m_timer->setEnabled(false);
}

void QuietLinkCheck::tick() {
    if (m_heard) {
        m_heard = false;
        m_pinged = false;
    } else if (!m_pinged) {
        m_pinged = true;
        m_sendPing();
    } else {
        stop();
        m_timedOut();
    }
}

} // namespace parlox::session
