// Many channel windows: a fake IRC server (a bouncer replaying a user's channels) registers the
// program and then puts it into N channels, each with a JOIN, a names reply and its end, in
// blocks of 100, each followed by a PING; the next block goes once the PONG is back. Measures
// the time from the first JOIN until the last PONG (by then every window is open, with its
// panel and nick list), the time of the first and of the last block (a flat cost per window
// keeps them alike), and the memory the windows take. Real widgets in the real main window,
// offscreen.
//
//   bench_windows [CHANNELS]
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
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int Block = 100;

long statusKilobytes(const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field)))
                .trimmed()
                .split(' ')
                .front()
                .toLong();
    return -1;
}

std::string joinLines(int channel) {
    const std::string name = "#channel" + std::to_string(channel);
    return ":bench!b@h JOIN :" + name + "\r\n:srv 353 bench = " + name + " :@bench +voiced member" +
           std::to_string(channel) + " other\r\n:srv 366 bench " + name + " :End of NAMES list\r\n";
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication application(argc, argv);
    const int channels = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int blocks = (channels + Block - 1) / Block;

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
    std::vector<qint64> pongs; // milliseconds from the first JOIN, one per block
    long residentBefore = 0;
    QEventLoop loop;
    bool registered = false;
    auto sendBlock = [&](int block) {
        std::string lines;
        for (int i = block * Block; i < std::min(channels, (block + 1) * Block); ++i)
            lines += joinLines(i);
        lines += "PING :block" + std::to_string(block) + "\r\n";
        peer->write(lines.data(), static_cast<qint64>(lines.size()));
    };

    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&] {
            received += peer->readAll();
            if (!registered && received.contains("user bench")) {
                registered = true;
                peer->write(":srv 001 bench :Welcome\r\n");
                peer->flush();
                // Let the program settle, then send the first block.
                QTimer::singleShot(300, [&] {
                    residentBefore = statusKilobytes("VmRSS:");
                    clock.start();
                    sendBlock(0);
                });
            }
            if (registered && static_cast<int>(pongs.size()) < blocks &&
                received.contains("PONG block" + QByteArray::number(pongs.size()) + "\r\n")) {
                pongs.push_back(clock.elapsed());
                if (static_cast<int>(pongs.size()) < blocks)
                    sendBlock(static_cast<int>(pongs.size()));
                else // let the windows paint before measuring memory
                    QTimer::singleShot(500, &loop, &QEventLoop::quit);
            }
        });
    });
    QTimer::singleShot(60 * 60 * 1000, &loop, &QEventLoop::quit);
    loop.exec();

    if (static_cast<int>(pongs.size()) < blocks) {
        std::fprintf(stderr, "only %zu of %d blocks answered within the time limit\n", pongs.size(),
                     blocks);
        return 1;
    }
    const long residentAfter = statusKilobytes("VmRSS:");
    const qint64 first = pongs.front();
    const qint64 last = blocks > 1 ? pongs.back() - pongs[pongs.size() - 2] : first;
    std::printf("channels %d  all open after %lld ms  first %d: %lld ms  last %d: %lld ms\n",
                channels, static_cast<long long>(pongs.back()), std::min(channels, Block),
                static_cast<long long>(first), std::min(channels, Block),
                static_cast<long long>(last));
    std::printf("memory: %ld KiB before, %ld KiB after (%ld KiB a window), peak %ld KiB\n",
                residentBefore, residentAfter,
                (residentAfter - residentBefore) / std::max(channels, 1),
                statusKilobytes("VmHWM:"));
    return 0;
}
