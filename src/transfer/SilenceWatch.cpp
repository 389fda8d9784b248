/*
 * Counts timer ticks since the last traffic reported through heard(), and once the count reaches
 * TicksToSilence it stops the timer and then calls the silent callback.
 */
#include "transfer/SilenceWatch.h"

namespace parlox::transfer {

SilenceWatch::SilenceWatch(std::unique_ptr<platform::Timer> timer, std::function<void()> silent)
    : m_timer(std::move(timer)), m_silent(std::move(silent)) {
    m_timer->setInterval(TickMs);
    m_timer->setEnabled(false);
    m_timer->setOnTick([this] { tick(); });
}

void SilenceWatch::start() {
    m_quietTicks = 0;
    m_timer->setEnabled(false);
    m_timer->setEnabled(true);
}

void SilenceWatch::stop() {
    m_timer->setEnabled(false);
}

void SilenceWatch::tick() {
    // With 19 ticks needed (180000 / 10000 + 1), silence is reported between 180 and 190 seconds
    // after the last heard().
    if (++m_quietTicks < TicksToSilence)
        return;
    stop();
    m_silent();
}

} // namespace parlox::transfer
