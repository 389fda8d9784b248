// Many windows and very long names, through the whole program against a fake IRC server.
//
// A bouncer replaying a user's channels puts the program into N channels, each with a JOIN, a
// names reply and its end, in blocks of 100, each followed by a PING; the next block goes once
// the PONG is back. Measured: the time from the first JOIN until the last PONG (by then every
// window is open, with its panel and nick list), the time of the first and of the last block (a
// flat cost per window keeps them alike) and the memory the windows take. With --at-once the
// server sends every block (each still followed by its PING) in one write, as a bouncer does
// when the user attaches: measured then are the PONGs of the first and last block and the longest
// the event loop stood still meanwhile.
//
// Then the program joins a channel whose name is 200 KB long and gets a private message from a
// nick of 200 KB (caption, panel and Window menu entry of each), each followed by a PING:
// measured is the time to the PONG and the longest the event loop stood still.
//
// Real widgets in the real main window, offscreen.
//
//   bench_windows [CHANNELS] [--at-once]     (default 1000)
#include "BenchSupport.h"
#include "FreezeWatch.h"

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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Block = 100;
constexpr std::size_t LongName = 200 * 1024;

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

std::string joinLines(const std::string& name, const std::string& member) {
    return ":bench!b@h JOIN :" + name + "\r\n:srv 353 bench = " + name + " :@bench +voiced " +
           member + " other\r\n:srv 366 bench " + name + " :End of NAMES list\r\n";
}

} // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir config;
    parlox::bench::prepareEnvironment(config);
    QApplication application(argc, argv);
    int channels = 1000;
    bool atOnce = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--at-once") == 0)
            atOnce = true;
        else
            channels = std::atoi(argv[i]);
    }
    const int blocks = (channels + Block - 1) / Block;

    // The steps: the blocks of joins (all in one step when sent at once, each block then
    // followed by a PING of its own), then the two long names.
    std::vector<std::string> steps;
    for (int block = 0; block < blocks; ++block) {
        std::string lines;
        for (int i = block * Block; i < std::min(channels, (block + 1) * Block); ++i)
            lines += joinLines("#channel" + std::to_string(i), "member" + std::to_string(i));
        if (!atOnce) {
            steps.push_back(std::move(lines));
            continue;
        }
        if (steps.empty())
            steps.emplace_back();
        steps.back() += lines + "PING :block" + std::to_string(block) + "\r\n";
    }
    const int joinSteps = static_cast<int>(steps.size());
    steps.push_back(joinLines("#" + std::string(LongName, 'c'), "member"));
    steps.push_back(":" + std::string(LongName, 'n') + "!u@h PRIVMSG bench :hello\r\n");
    for (std::size_t step = 0; step < steps.size(); ++step)
        steps[step] += "PING :step" + std::to_string(step) + "\r\n";

    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    parlox::app::Program program(parlox::bench::commandLineFor(server.serverPort()));
    program.start();

    QTcpSocket* peer = nullptr;
    QByteArray received;
    QElapsedTimer clock;
    FreezeWatch freezes;
    std::vector<qint64> pongs; // milliseconds from the first JOIN, one per step
    std::vector<double> longestFreeze;
    qint64 firstBlockPong = -1; // at once: when the first block's PONG came
    long residentBefore = 0;
    long residentAfterJoins = 0;
    QEventLoop loop;
    bool registered = false;
    auto send = [&](std::size_t step) {
        if (step == static_cast<std::size_t>(joinSteps))
            residentAfterJoins = statusKilobytes("VmRSS:");
        freezes.reset();
        peer->write(steps[step].data(), static_cast<qint64>(steps[step].size()));
    };

    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&] {
            received += peer->readAll();
            if (!registered && received.contains("user bench")) {
                registered = true;
                peer->write(":srv 001 bench :Welcome\r\n");
                peer->flush();
                // Let the program settle, then send the first step.
                QTimer::singleShot(300, [&] {
                    residentBefore = statusKilobytes("VmRSS:");
                    clock.start();
                    send(0);
                });
            }
            if (atOnce && firstBlockPong < 0 && received.contains("PONG block0\r\n"))
                firstBlockPong = clock.elapsed();
            if (registered && pongs.size() < steps.size() &&
                received.contains("PONG step" + QByteArray::number(pongs.size()) + "\r\n")) {
                pongs.push_back(clock.elapsed());
                longestFreeze.push_back(freezes.longestMs());
                if (pongs.size() < steps.size())
                    send(pongs.size());
                else // let the windows paint before the end
                    QTimer::singleShot(500, &loop, &QEventLoop::quit);
            }
        });
    });
    QTimer::singleShot(60 * 60 * 1000, &loop, &QEventLoop::quit);
    loop.exec();

    if (pongs.size() < steps.size()) {
        std::fprintf(stderr, "only %zu of %zu steps answered within the time limit\n", pongs.size(),
                     steps.size());
        return 1;
    }
    const auto took = [&](std::size_t step) {
        return static_cast<long long>(step == 0 ? pongs[0] : pongs[step] - pongs[step - 1]);
    };
    const std::size_t lastBlock = static_cast<std::size_t>(joinSteps) - 1;
    if (atOnce)
        std::printf("channels %d at once  all open after %lld ms  first 100 after %lld ms  "
                    "longest freeze %.0f ms\n",
                    channels, static_cast<long long>(pongs[lastBlock]),
                    static_cast<long long>(firstBlockPong), longestFreeze[lastBlock]);
    else
        std::printf("channels %d  all open after %lld ms  first 100: %lld ms  last 100: %lld ms  "
                    "longest freeze %.0f ms\n",
                    channels, static_cast<long long>(pongs[lastBlock]), took(0), took(lastBlock),
                    *std::max_element(longestFreeze.begin(), longestFreeze.begin() + joinSteps));
    std::printf("memory: %ld KiB before, %ld KiB after (%ld KiB a window)\n", residentBefore,
                residentAfterJoins, (residentAfterJoins - residentBefore) / std::max(channels, 1));
    std::printf("200 KB channel joined: PONG after %lld ms, longest freeze %.0f ms\n",
                took(lastBlock + 1), longestFreeze[lastBlock + 1]);
    std::printf("200 KB nick's private message: PONG after %lld ms, longest freeze %.0f ms\n",
                took(lastBlock + 2), longestFreeze[lastBlock + 2]);
    std::printf("peak memory %ld KiB\n", statusKilobytes("VmHWM:"));
    return 0;
}
