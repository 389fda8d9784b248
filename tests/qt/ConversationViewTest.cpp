#include "platform/ConversationLines.h"
#include "platform/qt/QtConversationView.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace parlox::platform {
namespace {

const TextStyle Plain{};
const TextStyle WhiteOnRed{Rgb{255, 255, 255}, colors::Red, false, false, 0};

// Lets the view run its scheduled flush and repaint.
void settle() {
    QTest::qWait(3 * QtConversationView::RepaintIntervalMs);
}

bool isRed(QRgb pixel) {
    return pixel == qRgb(255, 0, 0);
}

// Rows of the image that hold at least one pixel matching `match`.
template <typename Match> std::vector<int> rowsWith(const QImage& image, Match match) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixel(x, y))) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// Runs of consecutive rows.
int bandsIn(const std::vector<int>& rows) {
    int bands = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        bands += i == 0 || rows[i] != rows[i - 1] + 1;
    return bands;
}

QImage grabViewport(QtConversationView& view) {
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// --- the line model ---------------------------------------------------------------------------

TEST(ConversationLines, SpansMergeByStyleAndPicturesStandApart) {
    ConversationLines lines(10);
    lines.appendText("<nick> ", Plain);
    lines.appendText("hello", Plain); // same style: one span
    lines.appendPicture(4);
    lines.appendText(" you", WhiteOnRed);
    const ConversationLines::Line line = lines.line(lines.lastNumber());
    EXPECT_EQ(line.text, "<nick> hello you");
    ASSERT_EQ(line.spans.size(), 3u);
    EXPECT_EQ(line.spans[0].end, 12u);
    EXPECT_FALSE(line.spans[0].isPicture());
    EXPECT_TRUE(line.spans[1].isPicture());
    EXPECT_EQ(line.spans[1].picture(), 4);
    EXPECT_EQ(line.spans[1].end, 12u);
    EXPECT_EQ(line.spans[2].end, 16u);
    EXPECT_EQ(lines.style(line.spans[2].kind), WhiteOnRed);
    EXPECT_EQ(lines.style(line.spans[0].kind), Plain);
}

TEST(ConversationLines, DropsTheOldestLinesAcrossBlocks) {
    const std::size_t kept = ConversationLines::BlockLines + 44;
    ConversationLines lines(kept);
    for (int i = 0; i < 1000; ++i) {
        lines.appendText("line " + std::to_string(i), i % 2 ? WhiteOnRed : Plain);
        lines.endLine();
    }
    // 1000 ended lines and the open one; only the newest `kept` remain, numbered as before.
    EXPECT_EQ(lines.size(), kept);
    EXPECT_EQ(lines.lastNumber(), 1000u);
    EXPECT_EQ(lines.firstNumber(), 1001u - kept);
    for (std::uint64_t number : {lines.firstNumber(), std::uint64_t{700}, std::uint64_t{999}}) {
        const auto line = lines.line(number);
        EXPECT_EQ(line.text, "line " + std::to_string(number));
        ASSERT_EQ(line.spans.size(), 1u);
        EXPECT_EQ(lines.style(line.spans[0].kind), number % 2 ? WhiteOnRed : Plain);
    }
    EXPECT_EQ(lines.line(1000).text, "");
    EXPECT_TRUE(lines.plainText().starts_with("line " + std::to_string(1001 - kept) + "\n"));

    lines.clear();
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.plainText(), "");
    EXPECT_GT(lines.firstNumber(), 1000u); // numbers are never reused
}

// --- text in, text out ------------------------------------------------------------------------

TEST(ConversationView, LineBreaksAndDecoding) {
    struct Case {
        std::vector<std::string> runs;
        std::string shown;
    };
    const Case cases[] = {
        {{"one\r\ntwo"}, "one\ntwo"},
        {{"one\ntwo\n"}, "one\ntwo\n"},
        {{"a\rb"}, "ab"},                       // a lone CR shows nothing
        {{"a\r", "\nb"}, "a\nb"},               // CR LF split between two runs
        {{"\r\n\r\n"}, "\n\n"},                 // empty lines are kept
        {{"caf\xe9"}, "caf\xc3\xa9"},           // not UTF-8: Windows-1252
        {{"\xe2\x82\xac 5"}, "\xe2\x82\xac 5"}, // UTF-8 stays
    };
    for (const Case& c : cases) {
        QtConversationView view;
        for (const std::string& run : c.runs)
            view.insertText(run, Plain);
        EXPECT_EQ(view.plainText(), c.shown) << c.runs.front();
    }
}

TEST(ConversationView, PicturesAreLeftOutOfTextAndSetTextReplacesAll) {
    QtConversationView view;
    view.insertText("<a> hi ", Plain);
    view.insertPicture(1);
    view.insertPicture(99); // no such picture: nothing
    view.insertText(" there\r\n", WhiteOnRed);
    view.insertPicture(20);
    EXPECT_EQ(view.plainText(), "<a> hi  there\n");

    view.setText("fresh\r\nstart", Plain);
    EXPECT_EQ(view.plainText(), "fresh\nstart");
    view.insertText(" again", Plain);
    EXPECT_EQ(view.plainText(), "fresh\nstart again");
}

// --- painting ---------------------------------------------------------------------------------

TEST(ConversationView, PaintsRunColoursOnWhite) {
    QtConversationView view;
    view.resize(300, 120);
    view.insertText("plain ", Plain);
    view.insertText("alarm", WhiteOnRed);
    const QImage image = grabViewport(view);
    EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2), qRgb(255, 255, 255));
    const auto red = rowsWith(image, isRed);
    ASSERT_FALSE(red.empty());
    EXPECT_EQ(bandsIn(red), 1);
    const auto black = rowsWith(image, [](QRgb p) { return p == qRgb(0, 0, 0); });
    EXPECT_FALSE(black.empty()); // default text is black
}

TEST(ConversationView, PictureSitsInItsLineBetweenTheText) {
    QtConversationView view;
    view.resize(400, 200);
    view.insertText("first line\r\n", Plain);
    view.insertText("ab", WhiteOnRed);
    view.insertPicture(1);
    view.insertText("cd", WhiteOnRed);
    const QImage image = grabViewport(view);

    // The picture is the only thing drawn in yellow; the text around it has a red background.
    auto isYellowish = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 150 && qBlue(p) < 120; };
    QRect picture;
    QRect red;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (isYellowish(image.pixel(x, y)))
                picture |= QRect(x, y, 1, 1);
            if (isRed(image.pixel(x, y)))
                red |= QRect(x, y, 1, 1);
        }
    ASSERT_TRUE(picture.isValid());
    ASSERT_TRUE(red.isValid());
    EXPECT_LE(picture.width(), 22);
    EXPECT_GE(picture.width(), 15);
    // On the second line, with "ab" before it and "cd" after it, neither drawn over it.
    const auto black = rowsWith(image, [](QRgb p) { return p == qRgb(0, 0, 0); });
    ASSERT_FALSE(black.empty());
    EXPECT_GT(picture.top(), black.front());
    EXPECT_LT(red.left(), picture.left());
    EXPECT_GT(red.right(), picture.right());
    int redUnderPicture = 0;
    for (int x = picture.left(); x <= picture.right(); ++x)
        redUnderPicture += isRed(image.pixel(x, red.center().y()));
    EXPECT_EQ(redUnderPicture, 0);
    // The row grew to hold the picture: its bottom does not reach past the text's row.
    EXPECT_LE(picture.bottom(), red.bottom());
}

TEST(ConversationView, WrapsToTheWidthAndLaysOutAgainOnResizeAndFontChange) {
    QtConversationView view;
    view.resize(800, 300);
    view.show();
    std::string words;
    for (int i = 0; i < 12; ++i)
        words += "word ";
    view.insertText(words, WhiteOnRed);
    settle();
    const auto wide = rowsWith(grabViewport(view), isRed);
    ASSERT_FALSE(wide.empty());

    view.resize(150, 300);
    settle();
    const QImage narrow = grabViewport(view);
    EXPECT_GE(rowsWith(narrow, isRed).size(), 3 * wide.size()); // three rows or more
    for (int y = 0; y < narrow.height(); ++y) // nothing is drawn past the text area
        EXPECT_FALSE(isRed(narrow.pixel(narrow.width() - 1, y))) << y;

    view.resize(800, 300);
    view.setConversationFont(view.font().family(), 30);
    settle();
    const auto large = rowsWith(grabViewport(view), isRed);
    EXPECT_GT(large.size(), wide.size() * 2);
}

// --- scrolling and repainting -----------------------------------------------------------------

class ScrollingView : public testing::Test {
protected:
    void SetUp() override {
        view.resize(300, 200);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    void addLines(int count, const std::string& tag) {
        for (int i = 0; i < count; ++i)
            view.insertText(tag + " " + std::to_string(i) + "\r\n", Plain);
    }
    QScrollBar& bar() { return *view.verticalScrollBar(); }

    QtConversationView view;
};

TEST_F(ScrollingView, FollowsNewLinesAtTheEndAndShowsTheLastLineWhole) {
    addLines(200, "line");
    view.insertText("last", WhiteOnRed); // the open line, at the very bottom
    settle();
    EXPECT_TRUE(view.followsEnd());
    EXPECT_GT(bar().maximum(), 150);
    EXPECT_EQ(bar().value(), bar().maximum());

    const QImage image = grabViewport(view);
    const auto red = rowsWith(image, isRed);
    ASSERT_FALSE(red.empty());
    EXPECT_EQ(bandsIn(red), 1);
    EXPECT_LT(red.back(), image.height() - 1); // not cut off by the bottom edge

    addLines(100, "more");
    settle();
    EXPECT_EQ(bar().value(), bar().maximum());
}

TEST_F(ScrollingView, StaysPutWhenScrolledUpUntilBroughtBackToTheEnd) {
    addLines(200, "line");
    settle();
    bar().setValue(10);
    EXPECT_FALSE(view.followsEnd());
    const QImage before = grabViewport(view);

    addLines(100, "more");
    settle();
    EXPECT_EQ(bar().value(), 10);
    EXPECT_FALSE(view.followsEnd());
    EXPECT_EQ(grabViewport(view), before);

    // The wheel scrolls by pixels; rolling far enough down reaches the end and follows again.
    QWheelEvent down(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), QPoint(),
                     QPoint(0, -120 * 400), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &down);
    EXPECT_TRUE(view.followsEnd());
    addLines(5, "after");
    settle();
    EXPECT_EQ(bar().value(), bar().maximum());
}

TEST_F(ScrollingView, ManyAppendsCostOneRepaintAndNoneRightAway) {
    addLines(50, "line");
    settle();
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    view.viewport()->installEventFilter(&counter);
    addLines(1000, "flood");
    EXPECT_EQ(counter.paints, 0);
    settle();
    EXPECT_EQ(counter.paints, 1);
    view.viewport()->removeEventFilter(&counter);
}

// --- selection --------------------------------------------------------------------------------

void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST_F(ScrollingView, DraggingSelectsTextAndCtrlCCopiesIt) {
    view.insertText("alpha beta\r\n", Plain);
    view.insertPicture(2);
    view.insertText("gamma", Plain);
    settle();
    QWidget* area = view.viewport();
    sendMouse(area, QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton);
    sendMouse(area, QEvent::MouseMove, QPoint(area->width() - 2, area->height() - 2),
              Qt::LeftButton);
    sendMouse(area, QEvent::MouseButtonRelease, QPoint(area->width() - 2, area->height() - 2),
              Qt::NoButton);
    EXPECT_EQ(view.selectedText(), QStringLiteral("alpha beta\ngamma"));

    // The selection is painted in the highlight colour.
    const QRgb highlight = view.palette().highlight().color().rgb();
    EXPECT_FALSE(rowsWith(grabViewport(view), [&](QRgb p) { return p == highlight; }).empty());

    QApplication::clipboard()->clear();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("alpha beta\ngamma"));

    // A double click selects one word.
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(3, 8), QPointF(), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &twice);
    EXPECT_EQ(view.selectedText(), QStringLiteral("alpha"));
}

} // namespace
} // namespace parlox::platform
