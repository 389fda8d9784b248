// Searching a full conversation view: 100,000 channel lines (a nick, then 8 to 20 words) and,
// in the oldest of them, the one word searched for.
//
//   bench_search [--lines N]
//
// Figures, each the median of 9 runs, one per line:
//   no_hit_ms          a text found nowhere, from the newest line back around to it
//   far_hit_ms         the word in the oldest line, from the newest line backwards
//   next_ms            from that hit to the next (around the whole text back to itself)
//   previous_ms        the same backwards
//   count_ms           counting every hit
//   bar_type_ms        the search bar: the word typed into it empty, found from the newest line,
//                      counted, scrolled to and painted
//   bar_enter_ms       the search bar: Enter, the same hit found again around the whole text
#include "platform/ConversationSearch.h"
#include "platform/qt/QtRichTextView.h"
#include "platform/qt/QtSearchBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using parlox::platform::ConversationLines;
using parlox::platform::ConversationSearch;
using parlox::platform::QtRichTextView;
using parlox::platform::TextPlace;
using parlox::platform::TextStyle;

constexpr int Runs = 9;

double medianMs(const std::function<void()>& step) {
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        step();
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The lines: "<nick> " in the nick colour and words in the default style.
std::vector<std::pair<std::string, std::string>> channelLines(int count) {
    const char* nicks[] = {"kim", "lee", "max", "Oksana", "jo_", "Zhang", "el|ena", "Rafa"};
    const char* words[] = {"the",     "server", "is",     "lagging", "again",   "anyone",
                           "know",    "why",    "Ümlaut", "naïve",   "café",    "über",
                           "build",   "fails",  "on",     "arm64",   "with",    "gcc",
                           "привет",  "thanks", "lol",    "brb",     "https://example.org/x",
                           "kernel",  "patch",  "merged", "tonight", "release", "notes"};
    std::mt19937 random(42);
    std::vector<std::pair<std::string, std::string>> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string nick = std::string("<") + nicks[random() % std::size(nicks)] + "> ";
        std::string text;
        const int length = 8 + static_cast<int>(random() % 13);
        for (int w = 0; w < length; ++w) {
            if (w > 0)
                text += ' ';
            text += words[random() % std::size(words)];
        }
        if (i == 0)
            text += " Zebra";
        lines.emplace_back(std::move(nick), std::move(text));
    }
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int count = 100'000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--lines") == 0)
            count = std::atoi(argv[i + 1]);
    QApplication app(argc, argv);

    const auto lines = channelLines(count);
    TextStyle nickStyle;
    nickStyle.foreground = parlox::platform::Rgb{0, 0, 252};

    ConversationLines model(QtRichTextView::MaxLines, QtRichTextView::MaxBytes);
    for (const auto& [nick, text] : lines) {
        model.appendText(nick, nickStyle);
        model.appendText(text, TextStyle{});
        model.endLine();
    }
    const TextPlace end{model.lastNumber(), SIZE_MAX};
    std::printf("lines %zu\n", model.size());

    ConversationSearch absent("qzxv");
    std::printf("no_hit_ms %.2f\n", medianMs([&] { (void)absent.previous(model, end); }));
    ConversationSearch zebra("zebra");
    std::optional<ConversationSearch::Found> far;
    std::printf("far_hit_ms %.2f\n", medianMs([&] { far = zebra.previous(model, end); }));
    if (!far || far->hit.start.piece != model.firstNumber()) {
        std::fprintf(stderr, "the word in the oldest line was not found\n");
        return 1;
    }
    std::printf("next_ms %.2f\n", medianMs([&] { (void)zebra.next(model, far->hit.start); }));
    std::printf("previous_ms %.2f\n",
                medianMs([&] { (void)zebra.previous(model, far->hit.start); }));
    ConversationSearch common("server");
    std::size_t hits = 0;
    std::printf("count_ms %.2f\n",
                medianMs([&] { hits = common.count(model, far->hit.start).total; }));
    std::printf("count_hits %zu\n", hits);

    // The same through the view and its bar, each step until painted.
    QtRichTextView view;
    view.resize(800, 600);
    view.show();
    for (const auto& [nick, text] : lines) {
        view.insertText(nick, nickStyle);
        view.insertText(text + "\n", TextStyle{});
    }
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200)
        QApplication::processEvents();
    view.openSearch();
    auto* field = view.findChild<QLineEdit*>("txtSearch");
    const auto painted = [&] {
        view.viewport()->repaint();
        QApplication::processEvents();
    };
    std::printf("bar_type_ms %.2f\n", medianMs([&] {
                    field->clear();
                    field->setText("zebra");
                    painted();
                }));
    std::printf("bar_enter_ms %.2f\n", medianMs([&] {
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(field, &enter);
                    painted();
                }));
    if (view.selectedText() != "Zebra") {
        std::fprintf(stderr, "the bar did not show the hit\n");
        return 1;
    }
    return 0;
}
