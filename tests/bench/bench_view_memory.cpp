// The memory of a conversation view flooded while it is painted and while it is not: one
// channel window inside a main window's MDI area gets channel lines through the real renderer,
// a batch at a time with the event loop running in between (so the view's flush, at most one
// every RepaintIntervalMs, comes between batches), and the resident memory of the process is
// printed against the lines appended. The window is
//
//   shown      on top and painted;
//   covered    wholly behind another channel window of the same size;
//   minimised  in a main window that is minimised.
//
// The view keeps at most QtConversationView::MaxLines lines, so past that cap the memory must
// level off in every state. At the end the window is shown again (raised, or the main window
// restored) and the memory printed once more; "paints" counts the flooded view's paints (the
// offscreen platform does not paint a main window restored from minimised).
//
//   bench_view_memory [--state shown|covered|minimised] [--lines N] [--batch N]
//
// Without --state each state runs in a process of its own (all at once: the runs mostly wait
// for the flush timer), so that one state's memory is not another's.
#include "BenchSupport.h"
#include "FloodLines.h"

#include "conversation/RichText.h"
#include "conversation/qt/EmoticonPictures.h"
#include "platform/qt/QtRichTextView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using parlox::platform::QtConversationView;
using parlox::platform::QtRichTextView;

const char* const States[] = {"shown", "covered", "minimised"};

// Flood line `i` as a channel window shows it: the coloured nick, then the message.
std::string shownLine(int i) {
    const std::string raw = parlox::bench::floodLine(i);
    const std::size_t text = raw.find(" :") + 2;
    std::string line = "\x03";
    line.append(std::to_string(2 + i % 12))
        .append("<user")
        .append(std::to_string(i % 50))
        .append(">\x03 ")
        .append(raw, text, raw.size() - text - 2);
    return line;
}

// Runs the event loop for `ms` milliseconds.
void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

QtRichTextView* addChannelWindow(QMdiArea& area) {
    auto* view = new QtRichTextView;
    view->setPictureSource(parlox::conversation::emoticonPicture);
    QMdiSubWindow* window = area.addSubWindow(view);
    window->setGeometry(0, 0, 700, 500);
    window->show();
    return view;
}

int runState(const std::string& state, int lines, int batch) {
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(800, 600);
    QtRichTextView* flooded = addChannelWindow(*area);
    QtRichTextView* other = addChannelWindow(*area);
    if (state == "shown")
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(flooded->parentWidget()));
    main.show();
    if (state == "minimised")
        main.showMinimized();
    runFor(200);
    other->insertText("the window on top\n", {});

    PaintCounter counter;
    flooded->viewport()->installEventFilter(&counter);
    const long startKb = parlox::bench::residentKilobytes();
    std::printf("%-10s %8s %9s %9s %7s\n", state.c_str(), "lines", "rss MB", "+MB", "paints");
    const auto report = [&](int appended) {
        const long kb = parlox::bench::residentKilobytes();
        std::printf("%-10s %8d %9.1f %9.1f %7d\n", "", appended, kb / 1024.0,
                    (kb - startKb) / 1024.0, counter.paints);
        std::fflush(stdout);
    };
    report(0);
    int nextReport = 50'000;
    for (int i = 0; i < lines;) {
        for (const int end = std::min(lines, i + batch); i < end; ++i)
            parlox::conversation::colorwrite(*flooded, shownLine(i) + "\n");
        // Long enough for the view's flush (and, where it is painted, its paint).
        runFor(QtConversationView::RepaintIntervalMs + 2);
        if (i >= nextReport || i == lines) {
            report(i);
            nextReport += 50'000;
        }
    }

    if (state == "covered")
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(flooded->parentWidget()));
    else if (state == "minimised") {
        main.showNormal();
        main.update(); // what a desktop's expose does (the offscreen platform sends none)
    }
    runFor(500);
    const long kb = parlox::bench::residentKilobytes();
    std::printf("%-10s %8s %9.1f %9.1f %7d\n", "", "restored", kb / 1024.0, (kb - startKb) / 1024.0,
                counter.paints);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string state;
    int lines = 300'000;
    int batch = 64;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--state") && i + 1 < argc)
            state = argv[++i];
        else if (!std::strcmp(argv[i], "--lines") && i + 1 < argc)
            lines = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--batch") && i + 1 < argc)
            batch = std::max(1, std::atoi(argv[++i]));
    }
    QApplication app(argc, argv);
    if (!state.empty())
        return runState(state, lines, batch);

    std::printf("one channel view in an MDI area, %d lines in batches of %d, at most %zu kept\n",
                lines, batch, QtConversationView::MaxLines);
    std::vector<QProcess*> runs;
    for (const char* name : States) {
        auto* run = new QProcess(&app);
        run->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run->start(QApplication::applicationFilePath(),
                   {"--state", name, "--lines", QString::number(lines), "--batch",
                    QString::number(batch)});
        runs.push_back(run);
    }
    int failed = 0;
    for (QProcess* run : runs) {
        run->waitForFinished(-1);
        std::fputs(run->readAllStandardOutput().constData(), stdout);
        failed += run->exitCode() != 0;
    }
    return failed;
}
