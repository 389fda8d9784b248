// Hostile lines in a conversation view: how long the interface is blocked while one very long
// line is written, shown, scrolled through and copied.
//
//   bench_long_line [--word BYTES] [--emoticons COUNT] [--width PIXELS]
//
// Three lines are measured, each in a fresh view of 800 x 600 pixels (or --width):
//   word       "<nick> " and one word of BYTES letters (default 1 MiB), written plainly;
//   boldword   a bold code and the same word, through colorwrite;
//   emoticons  a bold code and COUNT ":)" shorthands (default 20,000), through colorwrite.
// For each, the line is written from one event handler while a zero-interval timer records the
// longest time the event loop went without turning (the interface's longest freeze), through
// the first paint; then the view is scrolled to the top, wheeled down a page, everything is
// selected and copied, each step painted. The figures are the longest freeze of each step.
#include "FreezeWatch.h"
#include "conversation/RichText.h"
#include "conversation/qt/EmoticonPictures.h"
#include "platform/qt/QtRichTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

using parlox::platform::QtRichTextView;

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Runs `step` from inside the event loop and keeps the loop turning until the view has painted
// and a little longer (a flush may come after the first paint); returns the longest freeze.
double freezeOf(QtRichTextView& view, FreezeWatch& watch, const std::function<void()>& step) {
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);
    QApplication::processEvents();
    watch.reset();
    QTimer::singleShot(0, [&] {
        step();
        view.viewport()->update();
    });
    QElapsedTimer waited;
    waited.start();
    while (counter.paints == 0 && waited.elapsed() < 600'000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 painted = waited.elapsed();
    while (waited.elapsed() < painted + 100)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    view.viewport()->removeEventFilter(&counter);
    return watch.longestMs();
}

void measure(const char* name, const std::function<void(QtRichTextView&)>& write, int width) {
    FreezeWatch watch;
    QtRichTextView view;
    view.setPictureSource(parlox::conversation::emoticonPicture);
    view.resize(width, 600);
    view.show();
    QApplication::processEvents();
    view.insertText("a line before\r\n", {});

    const double written = freezeOf(view, watch, [&] { write(view); });
    const double top = freezeOf(view, watch, [&] { view.verticalScrollBar()->setValue(0); });
    const double wheel = freezeOf(view, watch, [&] {
        QWheelEvent down(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), QPoint(),
                         QPoint(0, -120 * 20), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                         false);
        QApplication::sendEvent(view.viewport(), &down);
    });
    const double copied = freezeOf(view, watch, [&] {
        QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(&view, &all);
        QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
        QApplication::sendEvent(&view, &copy);
    });
    const double end = freezeOf(view, watch, [&] {
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    });
    std::printf("%-10s longest freeze: written+painted %8.1f ms  top %7.1f ms  wheel %7.1f ms  "
                "select+copy %7.1f ms  end %7.1f ms  (copied %lld chars)\n",
                name, written, top, wheel, copied, end,
                static_cast<long long>(QApplication::clipboard()->text().size()));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::size_t wordBytes = 1 << 20;
    int emoticons = 20'000;
    int width = 800;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--word"))
            wordBytes = std::strtoul(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--emoticons"))
            emoticons = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--width"))
            width = std::atoi(argv[++i]);
    }
    QApplication app(argc, argv);

    std::string word(wordBytes, 'x');
    for (std::size_t i = 0; i < word.size(); ++i)
        word[i] = static_cast<char>('a' + i % 26);
    std::string faces = "\x02";
    for (int i = 0; i < emoticons; ++i)
        faces += ":)";

    const std::string boldWord = "\x02" + word;
    if (wordBytes > 0) {
        measure(
            "word", [&](QtRichTextView& view) { view.insertText("<nick> " + word + "\r\n", {}); },
            width);
        measure(
            "boldword",
            [&](QtRichTextView& view) { parlox::conversation::colorwrite(view, boldWord); }, width);
    }
    if (emoticons > 0)
        measure(
            "emoticons",
            [&](QtRichTextView& view) { parlox::conversation::colorwrite(view, faces); }, width);
    return 0;
}
