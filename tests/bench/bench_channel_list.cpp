// The channel list of a big network through the whole program: a fake IRC server answers LIST
// with 100,000 channels (322 replies with realistic names, counts and topics, some with colour
// codes) into the open list window, then 323 and a PING. Measured: the time to the PONG (every
// reply framed, dispatched and listed by then), the longest the event loop stood still
// meanwhile, the time to order the list by users as a click on "Users" does and to paint it,
// and the peak memory. Real widgets, offscreen.
//
//   bench_channel_list [CHANNELS]     (default 100000)
#include "BenchSupport.h"
#include "FakeServer.h"
#include "app/qt/Program.h"
#include "channels/qt/ChannelListWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// 322 replies as a big network sends them: most channels small, a few very big.
std::string listReplies(int channels) {
    static const char* const words[] = {"linux", "chat", "music", "help", "games", "news",
                                        "python", "dev", "radio", "anime", "art", "books"};
    std::mt19937 random(322);
    std::string lines;
    for (int i = 0; i < channels; ++i) {
        const long users = 1 + static_cast<long>(std::pow(random() % 1000 / 1000.0, 6) * 20000);
        std::string topic = i % 3 == 0 ? "\x03" "04,01Welcome\x03 to the " : "Welcome to the ";
        topic.append(words[i % 12]).append(" channel | rules: http://example.org/").append(
            std::to_string(i));
        lines.append(":irc.test 322 bench #")
            .append(words[random() % 12])
            .append("-")
            .append(std::to_string(i))
            .append(" ")
            .append(std::to_string(users))
            .append(" :")
            .append(topic)
            .append("\r\n");
    }
    return lines + ":irc.test 323 bench :End of /LIST\r\n";
}

} // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir config;
    parlox::bench::prepareEnvironment(config);
    QApplication application(argc, argv);
    // Every channel listed: small ones too.
    QSettings("Parlox", "Parlox")
        .setValue("show/chkListUsers", "0");
    const int channels = argc > 1 ? std::atoi(argv[1]) : 100000;

    parlox::bench::FakeServer server;
    const std::unique_ptr<parlox::app::Program> started = parlox::bench::startWelcomed(server);
    if (!started)
        return 1;
    parlox::app::Program& program = *started;

    parlox::channels::ChannelListWindow& window = program.channelListWindow();
    window.list().showlist();
    QCoreApplication::processEvents();
    const std::string replies = listReplies(channels);
    const auto listed = server.roundTrip(replies, "listed");
    QElapsedTimer clock;
    clock.start();
    window.view().grab();
    const qint64 paint = clock.elapsed();
    std::printf("%d replies into the open list   PONG after %5lld ms, longest stall %4lld ms, "
                "painted in %3lld ms (%zu listed)\n",
                channels, static_cast<long long>(listed.pong),
                static_cast<long long>(listed.longestGap), static_cast<long long>(paint),
                window.list().table().size());

    clock.restart();
    window.list().headerClicked(parlox::channels::ChannelTable::Column::Users);
    const qint64 sort = clock.elapsed();
    window.view().grab();
    std::printf("ordered by users                 in %5lld ms, painted after %4lld ms\n",
                static_cast<long long>(sort), static_cast<long long>(clock.elapsed()));
    std::printf("peak memory %ld KiB\n", parlox::bench::peakKilobytes());
    return 0;
}
