#pragma once

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace parlox::test {

// Runs the event loop until `done` holds or `timeoutMs` has passed; returns whether `done`
// holds. An event loop of its own checked every millisecond: QTest::qWaitFor sleeps between its
// rounds, which would pace a transfer that waits for acknowledgements.
inline bool runUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

} // namespace parlox::test
