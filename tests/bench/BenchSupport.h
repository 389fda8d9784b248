#pragma once

// What the whole-program benchmarks share: the offscreen platform and a settings folder of
// their own, and the peak memory of the process.

#include "app/CommandLine.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace parlox::bench {

// Before the application starts: draw offscreen unless a platform is named, and keep the
// settings and the data (the conversations' scrollback) in `config` so that the user's own are
// neither read nor changed.
inline void prepareEnvironment(const QTemporaryDir& config) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (config.path() + "/data").toLocal8Bit());
    // Nor the user's keyring: the session bus leads nowhere, so the program keeps the nick
    // password for the run.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/parlox-bench-bus");
}

// The program's command line: connect to the benchmark's own server on this machine as "bench".
inline app::CommandLine commandLineFor(quint16 port) {
    app::CommandLine commandLine;
    commandLine.server = app::ServerAddress{"127.0.0.1", port};
    commandLine.nick = "bench";
    return commandLine;
}

// A figure in kilobytes from /proc/self/status ("VmHWM", "VmRSS"); -1 when it cannot be read.
inline long statusKilobytes(const QByteArray& field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = field + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').front().toLong();
    return -1;
}

// The process's peak resident memory (VmHWM) in kilobytes; -1 when it cannot be read.
inline long peakKilobytes() {
    return statusKilobytes("VmHWM");
}

// The process's resident memory now (VmRSS) in kilobytes; -1 when it cannot be read.
inline long residentKilobytes() {
    return statusKilobytes("VmRSS");
}

} // namespace parlox::bench
