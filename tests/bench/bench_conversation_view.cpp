// Floods a conversation view with formatted channel lines through the real renderer and reports
// the time until the last line is painted and the peak memory of the process.
//
//   bench_conversation_view [--lines N] [--batch N] [--textedit] [--prerendered]
//
// --batch N hands the lines over N at a time with the event loop running in between, as
// socket reads do; without it all lines go in from one event handler. --textedit measures
// the former QTextEdit-based view instead (use a few thousand lines: it is slow).
// --prerendered renders the lines into runs before the clock starts, so only the view is
// measured.
#include "conversation/LineRenderer.h"
#include "conversation/RichText.h"
#include "conversation/qt/EmoticonPictures.h"
#include "platform/TextDecoding.h"
#include "platform/qt/QtRichTextView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using parlox::platform::RichTextView;
using parlox::platform::TextStyle;

// The view the windows used before QtConversationView, kept here for comparison: every run
// is one QTextCursor insertion at the end of a QTextEdit.
class TextEditView : public QTextEdit, public RichTextView {
public:
    // The document keeps no undo history, so the memory reported is not swollen by an undo record
    // for every appended run.
    TextEditView() {
        setReadOnly(true);
        setUndoRedoEnabled(false);
    }
    // Whether the view sits at the bottom is read before inserting, so only a view already at the
    // end follows the new text; one scrolled up keeps its place.
    void insertText(std::string_view bytes, const TextStyle& style) override {
        QScrollBar* bar = verticalScrollBar();
        const bool atBottom = bar->value() == bar->maximum();
        // A fresh cursor moved to the end for each run, so every run is appended after all earlier
        // text.
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(parlox::platform::displayText(bytes), formatFor(style));
        if (atBottom)
            bar->setValue(bar->maximum());
    }
    // Each emoticon number is added as a document image resource only the first time it appears;
    // set insert reports true just then, and later pictures reuse the same "emoticon:N" name.
    void insertPicture(int number) override {
        const QString name = QStringLiteral("emoticon:%1").arg(number);
        if (m_pictures.insert(number).second)
            document()->addResource(QTextDocument::ImageResource, QUrl(name),
                                    parlox::conversation::emoticonPicture(number));
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertImage(name);
    }
    void setText(std::string_view bytes, const TextStyle& style) override {
        clear();
        insertText(bytes, style);
    }
    std::string plainText() const override { return toPlainText().toStdString(); }
    // Not compared: the pictures are left out here too.
    std::string textWithPictures(const PictureText&) const override { return plainText(); }

private:
    // Foreground falls back to black when the style has none; background and point size are set
    // only when given (a point size of zero or less leaves the document's default).
    static QTextCharFormat formatFor(const TextStyle& style) {
        QTextCharFormat format;
        const auto fore = style.foreground.value_or(parlox::platform::colors::Black);
        format.setForeground(QColor(fore.red, fore.green, fore.blue));
        if (style.background)
            format.setBackground(
                QColor(style.background->red, style.background->green, style.background->blue));
        format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
        format.setFontUnderline(style.underline);
        if (style.pointSize > 0)
            format.setFontPointSize(style.pointSize);
        return format;
    }
    std::set<int> m_pictures;
};

// Channel lines as the windows write them: a coloured nick, text with bold, underline,
// colour codes and emoticon shorthands, of varied lengths (some wrap at 800 pixels).
std::vector<std::string> floodLines(int count) {
    // Some words hold bytes above 0x7F, so text decoding is exercised as well as plain ASCII.
    static const char* const words[] = {"hello",
                                        "there",
                                        "the",
                                        "server",
                                        "is",
                                        "lagging",
                                        "again",
                                        "tonight",
                                        "anyone",
                                        "seen",
                                        "my",
                                        "keys",
                                        "build",
                                        "passes",
                                        "now",
                                        "caf\xe9",
                                        "na\xefve",
                                        "\xe2\x82\xac"
                                        "5",
                                        "ok",
                                        "why"};
    // Shorthand faces alternate with spans wrapped in bold, underline and colour control bytes,
    // each closed by the same byte.
    static const char* const decorations[] = {":)",
                                              ";-)",
                                              ":D",
                                              "\x02"
                                              "bold"
                                              "\x02",
                                              "\x1f"
                                              "under"
                                              "\x1f",
                                              "\x03"
                                              "4red\x03",
                                              "\x03"
                                              "9,1green on black\x03",
                                              ":P",
                                              "XD",
                                              "<3"};
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    // A fixed seed, so every run feeds exactly the same lines and results stay comparable.
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        // A linear congruential step; next returns the higher bits modulo range, so next(12)
        // yields 0 to 11.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int i = 0; i < count; ++i) {
        std::string line = "\x03";
        // With next(12) in 0 to 11, the nick colour code runs from 2 to 13.
        line.append(std::to_string(2 + next(12)))
            .append("<nick")
            .append(std::to_string(next(50)))
            .append(">\x03 ");
        // next(4) is drawn first: one time in four the line takes 4 to 43 words, otherwise 4 to
        // 15.
        const unsigned length = 4 + next(next(4) == 0 ? 40 : 12);
        for (unsigned w = 0; w < length; ++w) {
            // About one token in five is a decoration, the rest words.
            line += next(5) == 0 ? decorations[next(std::size(decorations))]
                                 : words[next(std::size(words))];
            line += ' ';
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Finds the line starting with "field:" in /proc/self/status and returns its first number, e.g.
// "VmRSS:   51200 kB" gives 51200; -1 when the file cannot be opened or the field is absent.
long statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').front().toLong();
    return -1;
}

// Counts paint events reaching the viewport; returning false lets each one through to the view.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison adds one for a paint event and zero for anything else.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless the caller chose a platform, so the benchmark runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int count = 100'000;
    int batch = 0;
    bool textEdit = false;
    bool prerendered = false;
    // Unknown arguments are ignored, as is --lines or --batch given without a value.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--lines") && i + 1 < argc)
            count = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--batch") && i + 1 < argc)
            batch = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--textedit"))
            textEdit = true;
        else if (!std::strcmp(argv[i], "--prerendered"))
            prerendered = true;
    }
    QApplication app(argc, argv);

    // Both views are at once a scroll area and a RichTextView: widget drives size, showing and
    // painting, view receives the text, and both point at one object.
    QAbstractScrollArea* widget = nullptr;
    RichTextView* view = nullptr;
    if (textEdit) {
        auto* edit = new TextEditView;
        widget = edit;
        view = edit;
    } else {
        auto* conversation = new parlox::platform::QtRichTextView;
        conversation->setPictureSource(parlox::conversation::emoticonPicture);
        widget = conversation;
        view = conversation;
    }
    // 800 pixels wide, the width at which the longer flood lines wrap.
    widget->resize(800, 600);
    widget->show();
    // Lets the first show and paint finish before anything is timed.
    QApplication::processEvents();

    // Lines are built and their bytes counted before the clock starts, so generation is not timed.
    const std::vector<std::string> lines = floodLines(count);
    std::size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size();
    std::vector<std::vector<parlox::conversation::LineItem>> rendered;
    if (prerendered)
        for (const std::string& line : lines)
            rendered.push_back(parlox::conversation::renderLine(line));
    // Baseline taken after the lines (and any prerendered runs) exist, so it already includes the
    // test data.
    const long baseKb = statusKb("VmRSS");

    PaintCounter counter;
    widget->viewport()->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    // With --batch 1000 and 100,000 lines, the event loop gets 100 passes during feeding; with
    // batch 0 it gets none until the end.
    for (int i = 0; i < count; ++i) {
        if (prerendered) {
            for (const auto& item : rendered[static_cast<std::size_t>(i)]) {
                // A non-zero picture marks an emoticon item; otherwise the item is a styled text
                // run.
                if (item.picture != 0)
                    view->insertPicture(item.picture);
                else
                    view->insertText(item.text, item.style);
            }
        } else {
            // Rendering happens here, inside the timed loop, unlike the prerendered path.
            parlox::conversation::colorwrite(*view, lines[static_cast<std::size_t>(i)]);
        }
        if (batch > 0 && (i + 1) % batch == 0)
            QApplication::processEvents();
    }
    // Time to hand over every line, before waiting for the final paint.
    const qint64 fedMs = clock.elapsed();
    // Until the view has painted everything it was given (the update makes sure a paint comes
    // when the last pass of the event loop already painted).
    const int paintsBefore = counter.paints;
    // Requests a paint so the wait below cannot hang when nothing else is pending.
    widget->viewport()->update();
    while (counter.paints == paintsBefore)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 totalMs = clock.elapsed();

    std::printf("view            %s\n", textEdit ? "QTextEdit (former)" : "QtConversationView");
    std::printf("lines           %d (%.1f MB of IRC text)\n", count, bytes / 1e6);
    std::printf("renderer        %s\n",
                prerendered ? "before the clock (view only)" : "colorwrite, timed with the view");
    std::printf("batch           %s\n",
                batch > 0 ? (std::to_string(batch) + " lines per event loop pass").c_str()
                          : "all in one handler");
    std::printf("appended in     %.3f s\n", fedMs / 1000.0);
    std::printf("painted after   %.3f s (%d paints)\n", totalMs / 1000.0, counter.paints);
    std::printf("rss before      %.1f MB\n", baseKb / 1024.0);
    // VmHWM is the peak resident size of the whole process since it started.
    std::printf("peak rss        %.1f MB\n", statusKb("VmHWM") / 1024.0);
    // Size of the text the view ended up holding, a check that the lines all arrived.
    std::printf("plain text      %zu bytes\n", view->plainText().size());
    // The widget was created without a parent, so it is deleted here, while the application still
    // exists.
    delete widget;
    return 0;
}
