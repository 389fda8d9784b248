#include "conversation/qt/EmoticonPictures.h"
#include "platform/ConversationLines.h"
#include "platform/qt/QtConversationView.h"
#include "platform/qt/QtLineLayouts.h"
#include "support/LinkCatcher.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>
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

// Black text, smoothed at its edges.
bool isDarkGray(QRgb pixel) {
    return qRed(pixel) < 128 && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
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

// `part` repeated until the text holds at least `bytes` bytes.
std::string repeated(std::string_view part, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes)
        text += part;
    return text;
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
    // 1000 ended lines and the empty open one; only the newest `kept` remain, numbered as
    // before.
    EXPECT_EQ(lines.size(), kept);
    EXPECT_EQ(lines.lastNumber(), 1000u);
    EXPECT_EQ(lines.firstNumber(), 1000u - kept);
    for (std::uint64_t number : {lines.firstNumber(), std::uint64_t{700}, std::uint64_t{999}}) {
        const auto line = lines.line(number);
        EXPECT_EQ(line.text, "line " + std::to_string(number));
        ASSERT_EQ(line.spans.size(), 1u);
        EXPECT_EQ(lines.style(line.spans[0].kind), number % 2 ? WhiteOnRed : Plain);
    }
    EXPECT_EQ(lines.line(1000).text, "");
    EXPECT_TRUE(lines.plainText().starts_with("line " + std::to_string(1000 - kept) + "\n"));

    lines.clear();
    EXPECT_EQ(lines.size(), 0u);
    EXPECT_EQ(lines.plainText(), "");
    EXPECT_GT(lines.firstNumber(), 1000u); // numbers are never reused
}

TEST(ConversationLines, TheEmptyOpenLineDoesNotCountAgainstTheLimit) {
    ConversationLines lines(3);
    for (const char* text : {"one", "two", "three"}) {
        lines.appendText(text, Plain);
        lines.endLine();
    }
    // Three shown lines and the empty open line: nothing is dropped yet.
    EXPECT_EQ(lines.plainText(), "one\ntwo\nthree\n");
    // Text in the open line makes it a fourth shown line: the oldest goes.
    lines.appendText("four", Plain);
    EXPECT_EQ(lines.plainText(), "two\nthree\nfour");
    lines.endLine();
    EXPECT_EQ(lines.plainText(), "two\nthree\nfour\n");
    // An ended empty line is a shown line.
    lines.endLine();
    EXPECT_EQ(lines.plainText(), "three\nfour\n\n");
}

TEST(ConversationLines, KeepsALongLineInBoundedPiecesThatJoinBackWhole) {
    constexpr std::size_t Bound = ConversationLines::PieceBytes;
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"one word", repeated("abcdefghij", 5 * Bound + 7)},
        {"words", repeated("lorem ipsum dolor ", 5 * Bound)},
        {"characters of 2, 3 and 4 bytes",
         repeated("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", 5 * Bound)},
        {"just over the bound", std::string(Bound + 1, 'x')},
    };
    for (const Case& c : cases) {
        ConversationLines lines(10);
        lines.appendText("<nick> ", WhiteOnRed);
        lines.appendText(c.text, Plain);
        lines.endLine();
        lines.appendText("next", Plain);
        EXPECT_EQ(lines.plainText(), "<nick> " + c.text + "\nnext") << c.name;
        EXPECT_EQ(lines.size(), 2u) << c.name;
        std::string joined;
        for (std::uint64_t number = lines.firstNumber(); number < lines.lastNumber(); ++number) {
            const ConversationLines::Line piece = lines.line(number);
            EXPECT_EQ(piece.continued, number != lines.firstNumber()) << c.name;
            EXPECT_LE(piece.text.size(), Bound) << c.name;
            EXPECT_FALSE(piece.text.empty()) << c.name;
            // Never inside a character; after a blank when there are blanks.
            EXPECT_NE(static_cast<unsigned char>(piece.text.front()) & 0xC0, 0x80) << c.name;
            if (c.text.find(' ') != std::string::npos && number + 1 < lines.lastNumber()) {
                EXPECT_EQ(piece.text.back(), ' ') << c.name;
            }
            joined += piece.text;
        }
        EXPECT_EQ(joined, "<nick> " + c.text) << c.name;
        EXPECT_GE(lines.lastNumber() - lines.firstNumber(), c.text.size() / Bound + 1) << c.name;
    }
}

TEST(ConversationLines, BoundsThePicturesOfAPieceAndDropsALongLineWhole) {
    ConversationLines lines(2);
    const std::size_t pictures = 3 * ConversationLines::PiecePictures + 1;
    for (std::size_t i = 0; i < pictures; ++i) {
        lines.appendPicture(1);
        lines.appendText("x", Plain);
    }
    lines.endLine();
    std::size_t counted = 0;
    for (std::uint64_t number = lines.firstNumber(); number < lines.lastNumber(); ++number) {
        std::size_t inPiece = 0;
        for (const ConversationLines::Span& span : lines.line(number).spans)
            inPiece += span.isPicture();
        EXPECT_LE(inPiece, ConversationLines::PiecePictures);
        counted += inPiece;
    }
    EXPECT_EQ(counted, pictures);
    EXPECT_EQ(lines.plainText(), std::string(pictures, 'x') + "\n");

    // The long line is one of the two lines kept, and goes as a whole.
    lines.appendText("second", Plain);
    lines.endLine();
    EXPECT_EQ(lines.plainText(), std::string(pictures, 'x') + "\nsecond\n");
    lines.appendText("third", Plain);
    EXPECT_EQ(lines.plainText(), "second\nthird");
    EXPECT_FALSE(lines.line(lines.firstNumber()).continued);
}

TEST(ConversationLines, DropsOldLinesBeyondTheBytesTheyMayCost) {
    // Each line: 1,000 bytes of text and one span of 8.
    const std::size_t line = 1000 + sizeof(ConversationLines::Span);
    ConversationLines lines(100, 3 * line);
    for (char c : {'a', 'b', 'c', 'd'}) {
        lines.appendText(std::string(1000, c), Plain);
        lines.endLine();
    }
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.bytes(), 3 * line);
    EXPECT_EQ(lines.plainText().front(), 'b');

    // A line costing more than all of it leaves only itself, kept whole until the next.
    const std::string huge(10 * ConversationLines::PieceBytes, 'z');
    lines.appendText(huge, Plain);
    EXPECT_EQ(lines.plainText(), huge);
    lines.endLine();
    EXPECT_EQ(lines.plainText(), huge + "\n");
    lines.appendText("after", Plain);
    EXPECT_EQ(lines.plainText(), "after");
    EXPECT_EQ(lines.bytes(), 5 + sizeof(ConversationLines::Span));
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
    view.setPictureSource(parlox::conversation::emoticonPicture);
    view.insertText("<a> hi ", Plain);
    view.insertPicture(1);
    view.insertPicture(99); // no such picture: nothing
    view.insertText(" there\r\n", WhiteOnRed);
    view.insertPicture(20);
    EXPECT_EQ(view.plainText(), "<a> hi  there\n");
    // Written out, each picture takes its place in the text.
    EXPECT_EQ(view.textWithPictures([](int number) {
        return number == 1 ? std::string_view("[1]") : std::string_view("[20]");
    }),
              "<a> hi [1] there\n[20]");

    view.setText("fresh\r\nstart", Plain);
    EXPECT_EQ(view.plainText(), "fresh\nstart");
    view.insertText(" again", Plain);
    EXPECT_EQ(view.plainText(), "fresh\nstart again");
}

TEST(ConversationView, KeepsAWholeFloodOfMaxLinesLines) {
    QtConversationView view;
    const std::size_t count = QtConversationView::MaxLines;
    for (std::size_t i = 0; i < count; ++i)
        view.insertText("line " + std::to_string(i) + "\r\n", Plain);
    const std::string text = view.plainText();
    EXPECT_TRUE(text.starts_with("line 0\nline 1\n")) << text.substr(0, 40);
    EXPECT_TRUE(text.ends_with("line " + std::to_string(count - 1) + "\n"));
    // One more line pushes the first one out.
    view.insertText("one more", Plain);
    EXPECT_TRUE(view.plainText().starts_with("line 1\n"));
}

TEST(ConversationView, AVeryLongLineStaysWholeInTheTextAndInACopy) {
    QtConversationView view;
    view.resize(400, 300);
    view.show();
    const std::string word = repeated("abcdefghijklmnopqrstuvwxyz", 300'000);
    view.insertText("<nick> ", Plain);
    view.insertText(word, WhiteOnRed);
    view.insertText("\r\nafter", Plain);
    settle();
    EXPECT_EQ(view.plainText(), "<nick> " + word + "\nafter");
    // The end of the word shows above the last line.
    EXPECT_FALSE(rowsWith(grabViewport(view), isRed).empty());

    // Scrolled to the top, the line starts there.
    view.verticalScrollBar()->setValue(0);
    settle();
    const QImage top = grabViewport(view);
    const auto dark = rowsWith(top, isDarkGray);
    ASSERT_FALSE(dark.empty());
    EXPECT_LT(dark.front(), rowsWith(top, isRed).front());

    QApplication::clipboard()->clear();
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "<nick> " + word + "\nafter");
}

TEST(ConversationView, ControlCharactersAndBytesThatAreNotUtf8KeepTheLayout) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown; // as UTF-8
    };
    const Case cases[] = {
        // Control characters but tab are not shown (formatting codes in text written as it
        // stands would otherwise show as boxes).
        {"C0 controls, tab, DEL", "a\x01\x02\x03\x04\x0b\x0c\x1b\tb\x7f", "a\tb\x7f"},
        {"NUL", std::string("a\0b", 3), "ab"},
        {"Windows-1252", "\x80\x85\x93q\x94\xff",
         "\xe2\x82\xac\xe2\x80\xa6\xe2\x80\x9cq\xe2\x80\x9d\xc3\xbf"},
        {"overlong and surrogate forms", "\xc0\xaf\xed\xa0\x80",
         "\xc3\x80\xc2\xaf\xc3\xad\xc2\xa0\xe2\x82\xac"},
        {"separators and direction overrides",
         "a\xe2\x80\xa8"
         "b\xe2\x80\xa9"
         "c\xe2\x80\xae"
         "def\xe2\x80\xab"
         "g\xef\xbb\xbf",
         "a\xe2\x80\xa8"
         "b\xe2\x80\xa9"
         "c\xe2\x80\xae"
         "def\xe2\x80\xab"
         "g\xef\xbb\xbf"},
        {"combining marks without a base", repeated("\xcc\x81", 600), repeated("\xcc\x81", 600)},
    };
    for (const Case& c : cases) {
        QtConversationView view;
        view.setPictureSource(parlox::conversation::emoticonPicture);
        view.resize(300, 200);
        view.show();
        view.insertText("above\r\n", Plain);
        view.insertText(c.bytes + "\r\n", Plain);
        view.insertPicture(1);
        view.insertText(c.bytes, Plain);
        view.insertText("\r\n", Plain);
        view.insertText("below", WhiteOnRed);
        settle();
        EXPECT_EQ(view.plainText(), "above\n" + c.shown + "\n" + c.shown + "\nbelow") << c.name;
        // The line after them keeps a band of its own below everything else, whole.
        const QImage image = grabViewport(view);
        const auto red = rowsWith(image, isRed);
        ASSERT_FALSE(red.empty()) << c.name;
        EXPECT_EQ(bandsIn(red), 1) << c.name;
        EXPECT_LT(red.back(), image.height() - 1) << c.name;
        const auto dark = rowsWith(image, isDarkGray);
        ASSERT_FALSE(dark.empty()) << c.name;
        EXPECT_LT(dark.back(), red.front()) << c.name;
    }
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

TEST(ConversationView, ReverseSwapsTheViewsOwnColoursToo) {
    QtConversationView view;
    view.resize(300, 120);
    TextStyle reversed;
    reversed.reverse = true;
    view.insertText("reversed text", reversed);
    const QImage image = grabViewport(view);
    // Black behind the text: a long row of black pixels that black text alone never makes.
    int longest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0, run = 0; x < image.width(); ++x) {
            run = image.pixel(x, y) == qRgb(0, 0, 0) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    EXPECT_GT(longest, 40);
    EXPECT_FALSE(rowsWith(image, [](QRgb p) { return p == qRgb(255, 255, 255); }).empty());
}

TEST(ConversationView, WebAddressesAreUnderlinedInTheLinkColourAndStrikethroughStrikesOut) {
    // The formats a line is laid out with, merged at each position as QTextLayout merges them.
    ConversationLines lines(10);
    TextStyle struck;
    struck.strikethrough = true;
    TextStyle bold;
    bold.bold = true;
    lines.appendText("old", struck);
    lines.appendText(" see ", Plain);
    lines.appendText("http://example.com/a", bold);
    lines.appendText(". now ", Plain);
    lines.appendText("www.example.org", Plain);
    lines.appendPicture(1); // ends the address
    lines.appendText("tail", Plain);
    QWidget viewport;
    viewport.resize(400, 100);
    QPalette palette = viewport.palette();
    palette.setColor(QPalette::Link, QColor(1, 2, 3));
    viewport.setPalette(palette);
    QtLineLayouts layouts(lines, viewport, QtConversationView::Margin);
    layouts.setFont(viewport.font());
    const QTextLayout& laid = layouts.layoutFor(lines.lastNumber()).layout;
    const auto formatAt = [&](const QString& part, int offset = 0) {
        const int at = static_cast<int>(laid.text().indexOf(part)) + offset;
        QTextCharFormat merged;
        for (const QTextLayout::FormatRange& range : laid.formats())
            if (at >= range.start && at < range.start + range.length)
                merged.merge(range.format);
        return merged;
    };
    EXPECT_TRUE(formatAt("old").fontStrikeOut());
    EXPECT_FALSE(formatAt(" see").fontStrikeOut());
    for (const QString& linked : {QStringLiteral("http"), QStringLiteral("a. now"),
                                  QStringLiteral("www"), QStringLiteral(".org")}) {
        EXPECT_TRUE(formatAt(linked).fontUnderline()) << linked.toStdString();
        EXPECT_EQ(formatAt(linked).foreground().color(), QColor(1, 2, 3)) << linked.toStdString();
    }
    EXPECT_EQ(formatAt("http").fontWeight(), QFont::Bold); // the run's own look stays
    // Sentence punctuation after an address, and the text around it, are no link.
    EXPECT_FALSE(formatAt("a. now", 1).fontUnderline());
    EXPECT_FALSE(formatAt(" see").fontUnderline());
    EXPECT_FALSE(formatAt("tail").fontUnderline());

    // Painted: the palette's link colour is the only red there is.
    QtConversationView view;
    view.resize(300, 120);
    QPalette red = view.palette();
    red.setColor(QPalette::Link, QColor(255, 0, 0));
    view.setPalette(red);
    view.insertText("no address here\r\n", Plain);
    EXPECT_TRUE(rowsWith(grabViewport(view), isRed).empty());
    view.insertText("see https://example.com/page", Plain);
    EXPECT_FALSE(rowsWith(grabViewport(view), isRed).empty());
}

TEST(ConversationView, PictureSitsInItsLineBetweenTheText) {
    QtConversationView view;
    view.setPictureSource(parlox::conversation::emoticonPicture);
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
        view.setPictureSource(parlox::conversation::emoticonPicture);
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

// A window covered by another or minimised is visible but never painted; its view still places
// its newest lines for the scroll bar at every flush, and the wheel lays out every line it
// scrolls past. What it keeps of those layouts stays a few screens' worth, and once painted
// again it shows what it was given.
TEST_F(ScrollingView, KeepsTheLayoutsOfAFewScreensWhileNeverPainted) {
    struct PaintBlocker : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            return event->type() == QEvent::Paint;
        }
    } blocker;
    view.viewport()->installEventFilter(&blocker);
    constexpr std::size_t FewScreens = 300; // the view shows some 12 lines
    const auto flood = [this](const std::string& tag) {
        for (int round = 0; round < 60; ++round) {
            addLines(20, tag + std::to_string(round));
            QTest::qWait(QtConversationView::RepaintIntervalMs + 4); // one flush
        }
    };

    flood("following");
    EXPECT_TRUE(view.followsEnd());
    EXPECT_LT(view.layoutsKept(), FewScreens);

    bar().setValue(5);
    flood("scrolled up");
    EXPECT_FALSE(view.followsEnd());
    EXPECT_EQ(bar().value(), 5);
    EXPECT_LT(view.layoutsKept(), FewScreens);

    QWheelEvent down(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), QPoint(),
                     QPoint(0, -120 * 1000), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(view.viewport(), &down);
    EXPECT_TRUE(view.followsEnd());
    EXPECT_LT(view.layoutsKept(), FewScreens);

    view.viewport()->removeEventFilter(&blocker);
    view.insertText("last", WhiteOnRed);
    settle();
    EXPECT_EQ(bar().value(), bar().maximum());
    EXPECT_EQ(bandsIn(rowsWith(grabViewport(view), isRed)), 1);
}

TEST(ConversationView, DeletedWithItsFlushPendingOrWhileHidden) {
    auto* view = new QtConversationView;
    view->resize(300, 200);
    view->show();
    settle();
    view->insertText("pending flush\r\n", Plain);
    delete view; // the flush timer is still running
    settle();

    // Hidden, it takes a long run of lines without laying anything out, and shows the end
    // of them once shown again.
    QtConversationView hidden;
    hidden.resize(300, 200);
    hidden.show();
    settle();
    hidden.verticalScrollBar()->setValue(0);
    hidden.hide();
    for (std::size_t i = 0; i < QtConversationView::MaxLines + 500; ++i)
        hidden.insertText("line " + std::to_string(i) + "\r\n", Plain);
    settle();
    EXPECT_TRUE(hidden.plainText().starts_with("line 500\n"));
    hidden.insertText("last", WhiteOnRed);
    hidden.show();
    settle();
    EXPECT_EQ(hidden.verticalScrollBar()->value(), hidden.verticalScrollBar()->maximum());
    EXPECT_FALSE(rowsWith(grabViewport(hidden), isRed).empty());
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

TEST_F(ScrollingView, WebAddressesAreLinksThatShowAHandOpenOnAClickAndCopy) {
    view.insertText("http://example.com/a.\r\nsee www.example.org/b, then\r\n", Plain);
    settle();
    QWidget* area = view.viewport();
    const QPoint onFirst(QtConversationView::Margin + 3, QtConversationView::Margin + 3);
    const QPoint pastFirst(area->width() - 10, onFirst.y());
    EXPECT_EQ(view.linkAt(onFirst), QStringLiteral("http://example.com/a"));
    EXPECT_EQ(view.linkAt(pastFirst), QString());
    // Along the second line: no link over "see ", then the address with its "http://".
    const int second = onFirst.y() + view.fontMetrics().lineSpacing();
    QStringList along;
    for (int x = 0; x < area->width(); x += 2)
        if (along.isEmpty() || along.back() != view.linkAt({x, second}))
            along.push_back(view.linkAt({x, second}));
    EXPECT_EQ(along,
              (QStringList{QString(), QStringLiteral("http://www.example.org/b"), QString()}));

    // The pointer shows a hand over a link only.
    sendMouse(area, QEvent::MouseMove, onFirst, Qt::NoButton);
    EXPECT_EQ(area->cursor().shape(), Qt::PointingHandCursor);
    sendMouse(area, QEvent::MouseMove, pastFirst, Qt::NoButton);
    EXPECT_EQ(area->cursor().shape(), Qt::IBeamCursor);

    // A click opens the link in the desktop's browser; a drag that begins on it selects.
    test::LinkCatcher browser;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    sendMouse(area, QEvent::MouseButtonPress, onFirst, Qt::LeftButton);
    sendMouse(area, QEvent::MouseButtonRelease, onFirst, Qt::NoButton);
    sendMouse(area, QEvent::MouseButtonPress, onFirst, Qt::LeftButton);
    sendMouse(area, QEvent::MouseMove, pastFirst, Qt::LeftButton);
    sendMouse(area, QEvent::MouseButtonRelease, pastFirst, Qt::NoButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    EXPECT_EQ(browser.opened, (std::vector<QUrl>{QUrl(QStringLiteral("http://example.com/a"))}));
    EXPECT_FALSE(view.selectedText().isEmpty());

    // The view's menu offers the link to copy.
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, onFirst, area->mapToGlobal(onFirst));
    QApplication::sendEvent(area, &menuAsked);
    QMenu* menu = view.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction* action : menu->actions())
        entries.push_back(action->text());
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Copy"), QStringLiteral("Copy link")}));
    menu->actions().back()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("http://example.com/a"));
    menu->close();
}

} // namespace
} // namespace parlox::platform
