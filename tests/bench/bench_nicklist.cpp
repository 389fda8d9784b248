// Nick lists of big channels through the whole program: a fake IRC server joins it to
// channels of thousands of members, splits a thousand of them off in one burst (a netsplit),
// and names a member with a 200 KB nick. Each step ends with a PING; the time runs from the
// step's first byte until the PONG arrives (every line before the PING has been framed,
// dispatched and put into the nick lists by then), and then while the nick list of the channel
// on screen is laid out and painted. Real widgets, offscreen.
//
//   bench_nicklist [MEMBERS [QUITS]]     (defaults 50000 and 1000)
#include "BenchSupport.h"
#include "FakeServer.h"
#include "app/CommandLine.h"
#include "app/qt/Program.h"
#include "conversation/ChannelWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string nick(int i) {
    return std::string("user").append(std::to_string(i));
}

// Names replies for members first to first + count - 1, about 50 names a line as servers send
// them (a line stays within 512 bytes); every tenth an operator, every seventh voiced.
std::string namesReplies(const std::string& channel, int first, int count) {
    std::string lines;
    for (int i = first; i < first + count;) {
        std::string line = ":irc.test 353 bench = " + channel + " :";
        for (int n = 0; n < 50 && i < first + count; ++n, ++i)
            line.append(i % 10 == 0 ? "@" : i % 7 == 0 ? "+" : "").append(nick(i)).append(" ");
        lines += line + "\r\n";
    }
    return lines + ":irc.test 366 bench " + channel + " :End of NAMES list\r\n";
}

} // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir config;
    parlox::bench::prepareEnvironment(config);
    QApplication application(argc, argv);
    const int members = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int quits = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int small = std::min(members, 8000);
    const int medium = std::min(members, 10000);

    parlox::bench::FakeServer server;
    const std::unique_ptr<parlox::app::Program> started = parlox::bench::startWelcomed(server);
    if (!started)
        return 1;
    parlox::app::Program& program = *started;

    // The time a channel's nick list takes to be laid out and painted.
    auto paint = [&](const std::string& channel) -> qint64 {
        parlox::conversation::ChannelWindow* window =
            program.directory().findChannelWindow(channel);
        auto* widget = window ? dynamic_cast<QWidget*>(&window->nickList()) : nullptr;
        if (!widget)
            return -1;
        QElapsedTimer clock;
        clock.start();
        QCoreApplication::processEvents();
        widget->grab();
        return clock.elapsed();
    };
    auto count = [&](const std::string& channel) {
        parlox::conversation::ChannelWindow* window =
            program.directory().findChannelWindow(channel);
        return window ? window->nickList().count() : -1;
    };
    auto report = [&](const std::string& step, const std::string& channel,
                      parlox::bench::FakeServer::Timing timing) {
        std::printf("%-34s PONG after %5lld ms, longest stall %4lld ms, list laid out and painted "
                    "in %3lld ms (%d listed)\n",
                    step.c_str(), static_cast<long long>(timing.pong),
                    static_cast<long long>(timing.longestGap),
                    static_cast<long long>(paint(channel)), count(channel));
        std::fflush(stdout);
    };

    auto join = [&](const std::string& channel, int size) {
        std::string lines = ":bench!b@h JOIN :" + channel + "\r\n";
        lines += namesReplies(channel, 0, size);
        return server.roundTrip(lines, channel.substr(1));
    };
    report("names reply of " + std::to_string(small) + " (#small)", "#small",
           join("#small", small));
    report("names reply of " + std::to_string(members) + " (#big)", "#big", join("#big", members));
    for (const char* channel : {"#side1", "#side2", "#side3"})
        join(channel, medium);

    // A netsplit: members spread over the first `medium`, each in all five channels.
    std::string split;
    for (int i = 0; i < quits; ++i)
        split.append(":")
            .append(nick(i * medium / std::max(quits, 1)))
            .append("!u@h QUIT :irc.test split.irc.test\r\n");
    report(std::to_string(quits) + " quits, each from 5 channels", "#big",
           server.roundTrip(split, "split"));

    // A member with a 200 KB nick is named in a small channel on screen. (A names reply: the
    // text of a join would measure the conversation view's layout of a 200 KB line instead.)
    join("#long", 3);
    std::string huge = "long";
    for (unsigned i = 0; huge.size() < 200 * 1024; ++i)
        huge += static_cast<char>('a' + (i * 7919 + i / 26) % 26); // letters in no pattern
    report("a 200 KB nick is named (#long)", "#long",
           server.roundTrip(":irc.test 353 bench = #long :@" + huge + "\r\n", "huge"));

    std::printf("peak memory %ld KiB\n", parlox::bench::peakKilobytes());
    return 0;
}
