// A flood of DCC SEND offers against the whole program: a fake server sends 10,000 offers in one
// go, then a PING. Reported for each flood: the time until the PONG, the longest the event loop
// stood still, the offer prompts open afterwards, the status window's text and the resident
// memory. The floods: offers that could be fetched, offers with the address 0, and one offer
// from a nick of 200 KB (the widest prompt is reported); every prompt is declined before the
// next flood. Real widgets, offscreen.
//
//   bench_offers [OFFERS]
#include "BenchSupport.h"
#include "FakeServer.h"
#include "platform/qt/QtConversationView.h"
#include "transfer/qt/OfferPromptDialog.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string offers(int count, const std::string& address) {
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += ":peer" + std::to_string(i) + "!p@h PRIVMSG bench :\x01" + "DCC SEND file" +
                 std::to_string(i) + ".bin " + address + " 5000 1000\x01\r\n";
    return lines;
}

struct Prompts {
    int open = 0;
    int widest = 0;
};

Prompts prompts() {
    Prompts found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* prompt = qobject_cast<parlox::transfer::OfferPromptDialog*>(widget);
            prompt && prompt->isVisible()) {
            ++found.open;
            found.widest = std::max(found.widest, prompt->width());
        }
    return found;
}

// Answers No to every prompt, and to those of the offers that waited, until none is open.
void declineAll() {
    for (bool any = true; any;) {
        any = false;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* prompt = qobject_cast<parlox::transfer::OfferPromptDialog*>(widget);
                prompt && prompt->isVisible()) {
                prompt->reject();
                any = true;
            }
        QApplication::processEvents();
    }
}

std::size_t statusBytes() {
    std::size_t most = 0;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* view = qobject_cast<parlox::platform::QtConversationView*>(widget))
            most = std::max(most, view->plainText().size());
    return most;
}

} // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir config;
    parlox::bench::prepareEnvironment(config);
    QApplication application(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;

    parlox::bench::FakeServer server;
    auto program = parlox::bench::startWelcomed(server);
    if (!program)
        return 1;
    const long before = parlox::bench::residentKilobytes();
    std::printf("resident before: %ld KiB\n", before);

    const struct {
        const char* name;
        std::string lines;
    } floods[] = {
        {"offers", offers(count, "2130706433")},
        {"offers, address 0", offers(count, "0")},
        {"one offer, 200 KB nick", ":" + std::string(200 * 1024, 'n') + "!p@h PRIVMSG bench :\x01" +
                                       "DCC SEND f.bin 2130706433 5000 1000\x01\r\n"},
    };
    int token = 0;
    for (const auto& flood : floods) {
        // The prompts the last flood left would keep a new offer waiting.
        declineAll();
        const auto timing = server.roundTrip(flood.lines, "offers-" + std::to_string(token++));
        if (timing.pong < 0) {
            std::fprintf(stderr, "%s: no PONG\n", flood.name);
            return 1;
        }
        // Let the prompts and the status window paint before measuring.
        QApplication::processEvents();
        const Prompts open = prompts();
        std::printf("%-24s PONG after %6lld ms  longest stall %6lld ms  prompts open %d "
                    "(widest %d px)  status text %zu bytes  resident %ld KiB\n",
                    flood.name, static_cast<long long>(timing.pong),
                    static_cast<long long>(timing.longestGap), open.open, open.widest,
                    statusBytes(), parlox::bench::residentKilobytes());
    }
    std::printf("peak memory %ld KiB\n", parlox::bench::peakKilobytes());
    return 0;
}
