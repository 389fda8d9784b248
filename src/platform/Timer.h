/*
 * Timer implementations call raiseTick on each tick, which runs the handler last given to
 * setOnTick, if any; TimerFactory hands out new timers as owned pointers.
 */
#pragma once

#include <functional>
#include <memory>

namespace parlox::platform {

// A repeating timer on the user-interface thread, off until enabled.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual void setEnabled(bool on) = 0;
    virtual bool enabled() const = 0;
    void setOnTick(std::function<void()> tick) { m_tick = std::move(tick); }

protected:
    void raiseTick() {
        // Ticks before a handler is set are dropped.
        if (m_tick)
            m_tick();
    }

private:
    std::function<void()> m_tick;
};

class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> create() = 0;
};

} // namespace parlox::platform
