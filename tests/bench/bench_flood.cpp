// Whole-program flood: a fake IRC server floods one channel with 100,000 messages of mixed
// formatting, then sends a PING. Measures the time from the first flooded byte until the
// program answers PONG (every line before the PING has been framed, dispatched, rendered and
// put into the channel window by then), and the program's peak memory. Real widgets, offscreen.
//
// With --hostile, the server sends instead, one after the other, single channel messages that
// no real IRC line is like: one word of 1 MiB (less 100 bytes, so that the line stays within
// the 1 MiB the framer takes), the same word after a bold code, 20,000 ":)" after a bold code
// (so that they go through the renderer) and 1 MiB of bytes 80 to FF, which are not UTF-8. For
// each it reports the time until PONG, the longest time the event loop went without turning
// from the first byte of the message until the channel window has painted it (how long the
// interface froze), and how much text the channel window then holds.
//
// With --log, the conversation logs are on (through the settings) and go to a temporary data
// folder; the size of the channel's log is reported.
//
//   bench_flood [--log] [LINES]
//   bench_flood [--log] --hostile
#include "BenchSupport.h"
#include "FloodLines.h"
#include "FreezeWatch.h"
#include "app/CommandLine.h"
#include "app/qt/Program.h"
#include "platform/qt/QtConversationView.h"
#include "platform/qt/QtSettingsStore.h"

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
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The hostile messages, named. The longest lines a server can send: the framer drops a line
// of more than 1 MiB.
std::vector<std::pair<const char*, std::string>> hostileLines() {
    const std::size_t longest = (1 << 20) - 100; // leaves room for the prefix and CR LF
    std::string word(longest, 'x');
    for (std::size_t i = 0; i < word.size(); ++i)
        word[i] = static_cast<char>('a' + i % 26);
    std::string faces = "\x02";
    for (int i = 0; i < 20000; ++i)
        faces += ":)";
    // Bytes that are not UTF-8 (shown as Windows-1252, two or three bytes each once decoded).
    std::string notUtf8(longest, 'x');
    for (std::size_t i = 0; i < notUtf8.size(); ++i)
        notUtf8[i] = static_cast<char>(0x80 + i % 128);
    const std::string prefix = ":user1!u@h PRIVMSG #flood :";
    return {{"1 MiB word", prefix + word + "\r\n"},
            {"1 MiB word, bold", prefix + "\x02" + word + "\r\n"},
            {"20,000 :) shorthands", prefix + faces + "\r\n"},
            {"1 MiB not UTF-8", prefix + notUtf8 + "\r\n"}};
}

} // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir config;
    parlox::bench::prepareEnvironment(config);
    QTemporaryDir data;
    bool logging = false;
    bool hostile = false;
    int lines = 100000;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--log"))
            logging = true;
        else if (!std::strcmp(argv[i], "--hostile"))
            hostile = true;
        else
            lines = std::atoi(argv[i]);
    }
    if (logging)
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QApplication application(argc, argv);
    if (logging)
        parlox::platform::QtSettingsStore().write("logs", "conversations", "1");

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
    qint64 pongAfter = -1;
    QEventLoop loop;
    bool flooded = false;

    // --hostile: the message sent last, and what was measured for each.
    const auto hostiles = hostile ? hostileLines() : decltype(hostileLines()){};
    std::size_t hostileSent = 0;
    FreezeWatch freeze;
    struct Figures {
        qint64 pongAfter;
        double longestFreeze;
        std::size_t shownBytes; // in the conversation view that holds the most
    };
    std::vector<Figures> hostileFigures;
    auto shownBytes = [] {
        std::size_t most = 0;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* view = qobject_cast<parlox::platform::QtConversationView*>(widget))
                most = std::max(most, view->plainText().size());
        return most;
    };
    auto sendHostile = [&] {
        const std::string line =
            hostiles[hostileSent].second + "PING :hostile-" + std::to_string(hostileSent) + "\r\n";
        freeze.reset();
        clock.start();
        peer->write(line.data(), static_cast<qint64>(line.size()));
    };
    auto hostileAnswered = [&] {
        const qint64 after = clock.elapsed();
        // The channel window paints within a few frames of the PONG.
        QTimer::singleShot(300, [&, after] {
            hostileFigures.push_back({after, freeze.longestMs(), shownBytes()});
            if (++hostileSent < hostiles.size())
                sendHostile();
            else
                loop.quit();
        });
    };

    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&] {
            received += peer->readAll();
            if (hostile && !flooded && received.contains("user bench")) {
                flooded = true;
                peer->write(":srv 001 bench :Welcome\r\n:bench!b@h JOIN :#flood\r\n"
                            ":srv 353 bench = #flood :@bench user1\r\n"
                            ":srv 366 bench #flood :End of NAMES list\r\n");
                QTimer::singleShot(500, sendHostile);
                return;
            }
            if (hostile) {
                const std::string pong = "PONG hostile-" + std::to_string(hostileSent) + "\r\n";
                if (received.contains(pong.c_str())) {
                    received.clear();
                    hostileAnswered();
                }
                return;
            }
            if (!flooded && received.contains("user bench")) {
                flooded = true;
                peer->write(":srv 001 bench :Welcome\r\n:srv 003 bench :created\r\n"
                            ":bench!b@h JOIN :#flood\r\n"
                            ":srv 353 bench = #flood :@bench +voiced user1 user2 user3\r\n"
                            ":srv 366 bench #flood :End of NAMES list\r\n");
                std::string flood;
                flood.reserve(static_cast<std::size_t>(lines) * 80);
                for (int i = 0; i < lines; ++i)
                    flood += parlox::bench::floodLine(i);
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

    if (hostile) {
        int shownViews = 0;
        for (QWidget* widget : QApplication::allWidgets())
            shownViews += qobject_cast<parlox::platform::QtConversationView*>(widget) != nullptr &&
                          widget->isVisible();
        std::printf("conversation views shown: %d (the status and the channel window)\n",
                    shownViews);
        for (std::size_t i = 0; i < hostiles.size(); ++i) {
            if (i >= hostileFigures.size()) {
                std::fprintf(stderr, "%s: no PONG within the time limit\n", hostiles[i].first);
                return 1;
            }
            std::printf("%-22s PONG after %5lld ms  longest freeze %6.1f ms  channel text %zu "
                        "bytes\n",
                        hostiles[i].first, static_cast<long long>(hostileFigures[i].pongAfter),
                        hostileFigures[i].longestFreeze, hostileFigures[i].shownBytes);
        }
        return 0;
    }

    if (pongAfter < 0) {
        std::fprintf(stderr, "no PONG within the time limit\n");
        return 1;
    }
    std::printf("lines %d  PONG after %lld ms  peak memory %ld KiB%s\n", lines,
                static_cast<long long>(pongAfter), parlox::bench::peakKilobytes(),
                logging ? "  (logging on)" : "");
    if (logging) {
        // What still waits is written within the timer's second.
        const QString log = data.path() + "/Parlox/logs/srv/#flood.log";
        QTimer::singleShot(1100, &loop, &QEventLoop::quit);
        loop.exec();
        std::printf("channel log %lld bytes\n", static_cast<long long>(QFile(log).size()));
    }
    return 0;
}
