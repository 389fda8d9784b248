// Side by side: measures any IRC client started as a process of its own, the same way, so that
// Parlox and another client can be compared on one machine. This program plays the server on
// 127.0.0.1; each run it starts the client (the arguments after "--", where "{port}" is replaced
// by the server's port), and notes:
//
//   window     when the client's first window was mapped on the X display (DISPLAY must name
//              a display without a window manager, so that the map reaches the root window;
//              "-" without a display)
//   connect    when its connection arrived, and its first byte
//   idle       its resident memory (VmRSS) after registration, joined to #flood with a names
//              reply, and --idle-ms of quiet; and of that its own ("own": the pages it has
//              written and shares with no one, Private_Dirty: heap and other anonymous memory,
//              not the libraries' pages nor a window buffer shared with the X server)
//   flood      the time from the first byte of N channel messages (tests/bench/FloodLines.h)
//              until the client's PONG to the PING after them, its peak resident memory
//              (VmHWM) then, and its own memory half a second after the PONG
//
// Each figure is the median of the runs. The client is killed after each run.
//
//   bench_versus [--lines N] [--runs R] [--idle-ms MS] -- PROGRAM [ARGS...]
#include "FloodLines.h"
#include "ThreadedSender.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>

namespace {

// Notes the time of the first window mapped on the display's root window after start().
class MapWatch {
public:
    MapWatch() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return;
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
            return;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~MapWatch() {
        stop();
        if (m_connection)
            xcb_disconnect(m_connection);
    }
    bool available() const { return m_connection != nullptr; }

    // Starts watching; `clock` is the run's clock.
    void start(const QElapsedTimer& clock) {
        if (!m_connection)
            return;
        while (xcb_generic_event_t* old = xcb_poll_for_event(m_connection))
            std::free(old);
        m_mappedAt = -1;
        m_stop = false;
        m_thread = std::thread([this, clock] {
            pollfd readable{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            while (!m_stop && m_mappedAt < 0) {
                ::poll(&readable, 1, 20);
                while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && m_mappedAt < 0)
                        m_mappedAt = clock.elapsed();
                    std::free(event);
                }
            }
        });
    }
    void stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    qint64 mappedAt() const { return m_mappedAt; }

private:
    xcb_connection_t* m_connection = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_mappedAt{-1};
};

// A value of /proc/PID/FILE in kilobytes (status: "VmRSS", "VmHWM"; smaps_rollup:
// "Private_Dirty"); -1 when it cannot be read.
long procKilobytes(qint64 pid, const char* file, const char* field) {
    QFile status(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').front().toLong();
    return -1;
}

struct Run {
    qint64 window = -1, connected = -1, firstByte = -1, flood = -1;
    long idleKb = -1, peakKb = -1, idleOwnKb = -1, floodOwnKb = -1;
};

// The server side of one client's connection: the lines it has sent, read as they come.
class Peer {
public:
    explicit Peer(QTcpSocket* socket) : m_socket(socket) {}
    QTcpSocket* socket() const { return m_socket; }

    // Waits until a line for which `match` holds has arrived; false after `timeoutMs`.
    template <typename Match>
    bool waitForLine(Match match, int timeoutMs) {
        QElapsedTimer limit;
        limit.start();
        for (;;) {
            qsizetype end;
            while ((end = m_pending.indexOf('\n')) >= 0) {
                const QByteArray line = m_pending.left(end).trimmed();
                m_pending.remove(0, end + 1);
                handle(line);
                if (match(line))
                    return true;
            }
            if (limit.elapsed() > timeoutMs || m_socket->state() != QAbstractSocket::ConnectedState)
                return false;
            if (m_socket->bytesAvailable() > 0 || m_socket->waitForReadyRead(20))
                m_pending += m_socket->readAll();
        }
    }
    const QByteArray& nick() const { return m_nick; }
    void send(const QByteArray& lines) {
        m_socket->write(lines);
        m_socket->flush();
    }

private:
    // Answers what a server must for a client to go on: capabilities (none) and registration.
    void handle(const QByteArray& line) {
        if (line.startsWith("CAP ") && line.contains(" LS"))
            send(":irc.bench CAP * LS :\r\n");
        else if (line.toUpper().startsWith("NICK "))
            m_nick = line.mid(5).trimmed();
        if (m_nick.startsWith(':'))
            m_nick.remove(0, 1);
    }

    QTcpSocket* m_socket;
    QByteArray m_pending;
    QByteArray m_nick;
};

bool isPong(const QByteArray& line, const QByteArray& token) {
    return line.toUpper().startsWith("PONG") && line.endsWith(token);
}

Run runOnce(const QString& program, QStringList arguments, int lines, int idleMs,
            MapWatch& maps) {
    Run run;
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return run;
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("{port}"), QString::number(server.serverPort()));
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    QElapsedTimer clock;
    clock.start();
    maps.start(clock);
    process.start(program, arguments);
    if (!server.waitForNewConnection(30000)) {
        std::fprintf(stderr, "no connection from %s\n", qPrintable(program));
        return run;
    }
    run.connected = clock.elapsed();
    Peer peer(server.nextPendingConnection());
    if (peer.socket()->bytesAvailable() == 0)
        peer.socket()->waitForReadyRead(30000);
    run.firstByte = clock.elapsed();
    if (!peer.waitForLine([](const QByteArray& line) { return line.toUpper().startsWith("USER "); },
                          30000)) {
        std::fprintf(stderr, "no registration\n");
        return run;
    }
    const QByteArray nick = peer.nick();
    peer.send(":irc.bench 001 " + nick + " :Welcome\r\n:irc.bench 002 " + nick +
              " :Your host\r\n:irc.bench 003 " + nick + " :created\r\n:irc.bench 004 " + nick +
              " irc.bench 1 o o\r\n:irc.bench 005 " + nick +
              " PREFIX=(ov)@+ CHANTYPES=# NETWORK=Bench :are supported\r\n:irc.bench 422 " +
              nick + " :MOTD File is missing\r\n:" + nick + "!u@h JOIN :#flood\r\n" +
              ":irc.bench 353 " + nick + " = #flood :@" + nick +
              " +voiced user1 user2 user3\r\n:irc.bench 366 " + nick +
              " #flood :End of NAMES list\r\nPING :ready\r\n");
    if (!peer.waitForLine([](const QByteArray& line) { return isPong(line, "ready"); }, 30000)) {
        std::fprintf(stderr, "no PONG after registration\n");
        return run;
    }
    // Quiet, so that start-up work done later (timers, first paints) is over.
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < idleMs)
        peer.waitForLine([](const QByteArray&) { return false; }, idleMs - int(idle.elapsed()));
    maps.stop();
    run.window = maps.mappedAt();
    run.idleKb = procKilobytes(process.processId(), "status", "VmRSS");
    run.idleOwnKb = procKilobytes(process.processId(), "smaps_rollup", "Private_Dirty");

    std::string flood;
    flood.reserve(static_cast<std::size_t>(lines) * 80);
    for (int i = 0; i < lines; ++i)
        flood += parlox::bench::floodLine(i);
    flood += "PING :flood-done\r\n";
    QElapsedTimer floodClock;
    floodClock.start();
    std::thread sender = parlox::bench::sendFromThread(
        static_cast<int>(peer.socket()->socketDescriptor()), std::move(flood));
    if (peer.waitForLine([](const QByteArray& line) { return isPong(line, "flood-done"); },
                         30 * 60 * 1000))
        run.flood = floodClock.elapsed();
    sender.join();
    // Let the client paint what it holds before its peak is read.
    peer.waitForLine([](const QByteArray&) { return false; }, 500);
    run.peakKb = procKilobytes(process.processId(), "status", "VmHWM");
    run.floodOwnKb = procKilobytes(process.processId(), "smaps_rollup", "Private_Dirty");
    process.kill();
    process.waitForFinished(5000);
    return run;
}

template <typename Field>
qint64 median(const std::vector<Run>& runs, Field field) {
    std::vector<qint64> values;
    for (const Run& run : runs)
        values.push_back(static_cast<qint64>(field(run)));
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    int lines = 100000, runs = 3, idleMs = 2000;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (i + 1 < argc && !std::strcmp(argv[i], "--lines"))
            lines = std::atoi(argv[++i]);
        else if (i + 1 < argc && !std::strcmp(argv[i], "--runs"))
            runs = std::atoi(argv[++i]);
        else if (i + 1 < argc && !std::strcmp(argv[i], "--idle-ms"))
            idleMs = std::atoi(argv[++i]);
    }
    if (i + 1 >= argc || runs < 1) {
        std::fprintf(stderr,
                     "usage: %s [--lines N] [--runs R] [--idle-ms MS] -- PROGRAM [ARGS...]\n",
                     argv[0]);
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[i + 1]);
    QStringList arguments;
    for (int a = i + 2; a < argc; ++a)
        arguments << QString::fromLocal8Bit(argv[a]);

    MapWatch maps;
    std::vector<Run> results;
    for (int r = 0; r < runs; ++r) {
        const Run run = runOnce(program, arguments, lines, idleMs, maps);
        if (run.flood < 0) {
            std::fprintf(stderr, "run %d of %s did not finish\n", r, qPrintable(program));
            return 1;
        }
        results.push_back(run);
    }
    auto ms = [](qint64 value) {
        return value < 0 ? std::string("-") : std::to_string(value) + " ms";
    };
    std::printf("%s, median of %d: window %s, connection %s, first byte %s, idle %.1f MB "
                "(own %.1f MB), %d lines to PONG %s, peak %.1f MB (own after %.1f MB)\n",
                qPrintable(QFileInfo(program).fileName()), runs,
                ms(median(results, [](const Run& run) { return run.window; })).c_str(),
                ms(median(results, [](const Run& run) { return run.connected; })).c_str(),
                ms(median(results, [](const Run& run) { return run.firstByte; })).c_str(),
                median(results, [](const Run& run) { return run.idleKb; }) / 1024.0,
                median(results, [](const Run& run) { return run.idleOwnKb; }) / 1024.0, lines,
                ms(median(results, [](const Run& run) { return run.flood; })).c_str(),
                median(results, [](const Run& run) { return run.peakKb; }) / 1024.0,
                median(results, [](const Run& run) { return run.floodOwnKb; }) / 1024.0);
    return 0;
}
