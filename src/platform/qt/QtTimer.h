/*
 * Adapts a QTimer to the program's Timer interface: each timeout raises the interface's tick, and
 * the factory hands out a fresh Qt-backed timer on every call.
 */
#pragma once

#include "platform/Timer.h"

#include <QTimer>

namespace parlox::platform {

class QtTimer : public Timer {
public:
    QtTimer() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { raiseTick(); });
    }
    void setInterval(int milliseconds) override { m_timer.setInterval(milliseconds); }
    int interval() const override { return m_timer.interval(); }
    void setEnabled(bool on) override {
        // Starting only when inactive keeps an already running timer from restarting its countdown
        // when it is enabled again.
        if (on && !m_timer.isActive())
            m_timer.start();
        else if (!on)
            m_timer.stop();
    }
    bool enabled() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class QtTimerFactory : public TimerFactory {
public:
    std::unique_ptr<Timer> create() override { return std::make_unique<QtTimer>(); }
};

} // namespace parlox::platform
