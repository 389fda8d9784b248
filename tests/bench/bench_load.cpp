// A busy network through the whole program: the fake server joins it to 20 channels (one with
// 10,000 members), then sends 1,000,000 channel messages spread over the 20 channels in rounds
// of 50,000, each round with 250 joins and 250 parts among them. Each round ends with a PING;
// the figures are the time until each PONG, the longest the event loop went without turning (a
// timer due every millisecond), and the peak memory. Real widgets, offscreen.
//
//   bench_load [MESSAGES]     (default 1000000)
#include "BenchSupport.h"
#include "FakeServer.h"
#include "app/qt/Program.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int Channels = 20;
constexpr int Round = 50000;

std::string channel(int i) {
    return "#load" + std::to_string(i);
}

std::string names(const std::string& name, int members) {
    std::string lines;
    for (int i = 0; i < members;) {
        std::string line = ":irc.test 353 bench = " + name + " :";
        for (int n = 0; n < 50 && i < members; ++n, ++i)
            line.append(i % 10 == 0 ? "@" : "").append("m" + std::to_string(i)).append(" ");
        lines += line + "\r\n";
    }
    return lines + ":irc.test 366 bench " + name + " :End of NAMES list\r\n";
}

std::string message(int i) {
    const std::string to = channel(i % Channels);
    const std::string from = ":m" + std::to_string(i % 300) + "!u@host PRIVMSG " + to + " :";
    switch (i % 4) {
    case 0:
        return from + "plain line " + std::to_string(i) + " of the load\r\n";
    case 1:
        return from + "\x02" "bold\x02 and \x03" "4,12colour\x03 in line " + std::to_string(i) +
               "\r\n";
    case 2:
        return from + "smile :) wink ;) line " + std::to_string(i) + "\r\n";
    default:
        return from + "see https://example.org/page/" + std::to_string(i) + "\r\n";
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir config;
    parlox::bench::prepareEnvironment(config);
    QApplication application(argc, argv);
    const int messages = argc > 1 ? std::atoi(argv[1]) : 1000000;

    parlox::bench::FakeServer server;
    const std::unique_ptr<parlox::app::Program> started = parlox::bench::startWelcomed(server);
    if (!started)
        return 1;
    parlox::app::Program& program = *started;

    std::string joins;
    for (int c = 0; c < Channels; ++c)
        joins += ":bench!b@h JOIN :" + channel(c) + "\r\n" + names(channel(c), c == 0 ? 10000 : 50);
    const auto joined = server.roundTrip(joins, "joined");
    std::printf("20 channels joined (10,000 members in one): PONG after %lld ms, longest stall "
                "%lld ms\n",
                joined.pong, joined.longestGap);

    qint64 total = 0, worstPong = 0, worstStall = 0;
    int sent = 0, round = 0;
    while (sent < messages) {
        std::string bytes;
        const int count = std::min(Round, messages - sent);
        for (int i = 0; i < count; ++i) {
            bytes += message(sent + i);
            // 250 joins and 250 parts a round, spread through it.
            if (i % (Round / 250) == 0) {
                const std::string who = ":j" + std::to_string(round * 250 + i) + "!u@h ";
                bytes += who + "JOIN :" + channel(i % Channels) + "\r\n";
                bytes += who + "PART " + channel(i % Channels) + " :bye\r\n";
            }
        }
        const auto timing = server.roundTrip(bytes, "round" + std::to_string(round));
        if (timing.pong < 0) {
            std::fprintf(stderr, "no PONG after round %d\n", round);
            return 1;
        }
        total += timing.pong;
        worstPong = std::max(worstPong, timing.pong);
        worstStall = std::max(worstStall, timing.longestGap);
        sent += count;
        ++round;
    }
    std::printf("%d messages in %d rounds: %lld ms in all, slowest round %lld ms, longest stall "
                "%lld ms\n",
                sent, round, total, worstPong, worstStall);
    std::printf("peak memory: %.1f MB\n", parlox::bench::peakKilobytes() / 1024.0);
    return 0;
}
