#pragma once

#include "platform/Timer.h"

#include <vector>

namespace parlox::platform {

// A timer that ticks only when a test says so.
class ManualTimer : public Timer {
public:
    void setInterval(int milliseconds) override { m_interval = milliseconds; }
    int interval() const override { return m_interval; }
    void setEnabled(bool on) override { m_enabled = on; }
    bool enabled() const override { return m_enabled; }
    // Runs the tick handler if the timer is on; returns whether it ran.
    bool fire() {
        if (!m_enabled)
            return false;
        raiseTick();
        return true;
    }

private:
    int m_interval = 0;
    bool m_enabled = false;
};

class ManualTimerFactory : public TimerFactory {
public:
    std::unique_ptr<Timer> create() override {
        auto timer = std::make_unique<ManualTimer>();
        m_created.push_back(timer.get());
        return timer;
    }
    const std::vector<ManualTimer*>& created() const { return m_created; }

private:
    std::vector<ManualTimer*> m_created;
};

} // namespace parlox::platform
