#pragma once

#include "platform/Timer.h"

#include <functional>
#include <memory>

namespace parlox::transfer {

// Notices a transfer whose peer has gone silent without closing: no byte in either direction
// for `Minutes` minutes. A timer ticks every TickMs and counts the ticks since the last traffic,
// so a busy transfer costs no more than setting a number.
class SilenceWatch {
public:
    static constexpr int Minutes = 3;
    static constexpr int TickMs = 10'000;
    // The tick that ends the silence: the first one after the last traffic comes at most a tick
    // later, so one tick more than the minutes hold makes sure they have all passed.
    static constexpr int TicksToSilence = Minutes * 60'000 / TickMs + 1;

    // `silent` runs once the silence is reached; the watch has stopped by then.
    SilenceWatch(std::unique_ptr<platform::Timer> timer, std::function<void()> silent);

    // Watching starts afresh, or stops (the transfer waits for the user, or has ended).
    void start();
    void stop();
    // A byte came or went.
    void heard() { m_quietTicks = 0; }

private:
    void tick();

    std::unique_ptr<platform::Timer> m_timer;
    std::function<void()> m_silent;
    int m_quietTicks = 0;
};

} // namespace parlox::transfer
