#pragma once

// A fake IRC server on 127.0.0.1 for the whole-program benchmarks: it takes the program's one
// connection, sends it lines, and times a round trip to the PONG of a PING sent after them.
// A round trip's lines are written by a thread of their own, as a server elsewhere would send
// them: the time the program's event loop stands still is the program's alone.

#include "BenchSupport.h"
#include "ThreadedSender.h"
#include "app/qt/Program.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/socket.h>

namespace parlox::bench {

class FakeServer {
public:
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return m_server.serverPort(); }

    bool waitFor(const QByteArray& text) {
        QElapsedTimer limit;
        limit.start();
        while (!m_received.contains(text)) {
            if (limit.elapsed() > 30 * 60 * 1000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            100);
            if (!m_peer && m_server.hasPendingConnections())
                m_peer = m_server.nextPendingConnection();
            if (m_peer)
                m_received += m_peer->readAll();
        }
        return true;
    }
    void send(const std::string& lines) {
        m_peer->write(lines.data(), static_cast<qint64>(lines.size()));
    }
    // Writes the bytes to the program's connection from another thread, waiting whenever the
    // connection is full; the caller joins the thread.
    std::thread sendFromThread(std::string bytes) {
        m_peer->flush();
        return bench::sendFromThread(static_cast<int>(m_peer->socketDescriptor()),
                                     std::move(bytes));
    }
    struct Timing {
        qint64 pong = -1;      // ms from the first byte sent to the PONG
        qint64 longestGap = 0; // the longest the event loop was kept from a timer due every ms
    };
    // Sends the lines and a PING and waits for the PONG.
    Timing roundTrip(const std::string& lines, const std::string& token) {
        Timing timing;
        std::string bytes = lines + "PING :" + token + "\r\n";
        QElapsedTimer sinceTick;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            timing.longestGap = std::max(timing.longestGap, sinceTick.restart());
        });
        QElapsedTimer clock;
        clock.start();
        sinceTick.start();
        ticks.start(1);
        m_received.clear();
        std::thread sender = sendFromThread(std::move(bytes));
        if (waitFor(QByteArray::fromStdString("PONG " + token + "\r\n")))
            timing.pong = clock.elapsed();
        sender.join();
        timing.longestGap = std::max(timing.longestGap, sinceTick.elapsed());
        return timing;
    }

    // Waits for the program's registration as "bench" and welcomes it; false when none comes.
    bool welcome() {
        if (!waitFor("user bench"))
            return false;
        roundTrip(":irc.test 001 bench :Welcome\r\n:irc.test 003 bench :created\r\n", "ready");
        return true;
    }

private:
    QTcpServer m_server;
    QTcpSocket* m_peer = nullptr;
    QByteArray m_received;
};

// The program, started against `server` (which then listens) as "bench" and welcomed; null,
// with the reason on standard error, when that fails.
inline std::unique_ptr<app::Program> startWelcomed(FakeServer& server) {
    if (!server.listen()) {
        std::fprintf(stderr, "cannot listen\n");
        return nullptr;
    }
    auto program = std::make_unique<app::Program>(commandLineFor(server.port()));
    program->start();
    if (!server.welcome()) {
        std::fprintf(stderr, "no registration\n");
        return nullptr;
    }
    return program;
}

} // namespace parlox::bench
