// Whole-program flood: a fake IRC server floods one channel with 100,000 messages of mixed
// formatting, then sends a PING. Measures the time from the first flooded byte until the
// program answers PONG (every line before the PING has been framed, dispatched, rendered and
// put into the channel window by then), and the program's peak memory. Real widgets, offscreen.
//
//   bench_flood [LINES]
#include "app/CommandLine.h"
#include "app/qt/Program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

long peakKilobytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

std::string floodLine(int i) {
    std::string nick = "user" + std::to_string(i % 50);
    std::string text;
    switch (i % 5) {
    case 0:
        text = "plain words in line " + std::to_string(i) + " of the flood, nothing special";
        break;
    case 1:
        text = "\x02"
               "bold start\x02 then the rest of message " +
               std::to_string(i);
        break;
    case 2:
        text = "\x03"
               "4,12red on blue\x03 back to normal \x03"
               "9green " +
               std::to_string(i);
        break;
    case 3:
        text = "smile :) grin :D wink ;) and text " + std::to_string(i);
        break;
    default:
        text = "\x1funderlined\x1f and a url http://example.com/" + std::to_string(i);
        break;
    }
    return ":" + nick + "!u@h PRIVMSG #flood :" + text + "\r\n";
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication application(argc, argv);
    int lines = argc > 1 ? std::atoi(argv[1]) : 100000;

    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    parlox::app::CommandLine commandLine;
    commandLine.server = parlox::app::ServerAddress{"127.0.0.1", server.serverPort()};
    commandLine.nick = "bench";
    parlox::app::Program program(commandLine);
    program.start();

    QTcpSocket* peer = nullptr;
    QByteArray received;
    QElapsedTimer clock;
    qint64 pongAfter = -1;
    QEventLoop loop;
    bool flooded = false;

    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&] {
            received += peer->readAll();
            if (!flooded && received.contains("user bench")) {
                flooded = true;
                peer->write(":srv 001 bench :Welcome\r\n:srv 003 bench :created\r\n"
                            ":bench!b@h JOIN :#flood\r\n"
                            ":srv 353 bench = #flood :@bench +voiced user1 user2 user3\r\n"
                            ":srv 366 bench #flood :End of NAMES list\r\n");
                std::string flood;
                flood.reserve(static_cast<std::size_t>(lines) * 80);
                for (int i = 0; i < lines; ++i)
                    flood += floodLine(i);
                flood += "PING :flood-done\r\n";
                clock.start();
                peer->write(flood.data(), static_cast<qint64>(flood.size()));
            }
            if (flooded && pongAfter < 0 && received.contains("PONG flood-done\r\n")) {
                pongAfter = clock.elapsed();
                // Let the views paint what they hold before measuring memory.
                QTimer::singleShot(200, &loop, &QEventLoop::quit);
            }
        });
    });
    QTimer::singleShot(20 * 60 * 1000, &loop, &QEventLoop::quit);
    loop.exec();

    if (pongAfter < 0) {
        std::fprintf(stderr, "no PONG within the time limit\n");
        return 1;
    }
    std::printf("lines %d  PONG after %lld ms  peak memory %ld KiB\n", lines,
                static_cast<long long>(pongAfter), peakKilobytes());
    return 0;
}
