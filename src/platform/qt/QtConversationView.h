#pragma once

#include "platform/ConversationLines.h"
#include "platform/ConversationSearch.h"
#include "platform/RichTextView.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace parlox::platform {

class QtSearchBar;

// A read-only conversation view over a line model (ConversationLines). Appending only stores
// the text; lines are laid out (QTextLayout, word-wrapped to the viewport) when they are
// painted, and only the layouts of lines near the viewport are kept. The model keeps a long
// line as pieces of bounded size, and the view lays out, places and scrolls piece by piece, so
// showing any line costs no more than laying out the few pieces on screen. (Below, "line"
// means such a piece: for every line a server sends but the longest, the line itself.)
//
// Scrolling: the scroll bar counts lines (its value is the top line), so it needs no heights of
// lines that were never laid out. The wheel and a selecting drag scroll by pixels. While the
// view shows the end of the text it follows new lines; once the user scrolls up it stays put.
//
// Web addresses in the text are links: the pointer shows a hand over them, a click (without
// dragging) opens them in the desktop's browser, and the view's menu copies them.
//
// Search: a bar along the bottom of the view (made when first opened) finds a text in the lines
// kept, ignoring case (ConversationSearch). The hit shown is selected, so that it copies as any
// selection, and scrolled into view; while one is shown the view holds still instead of
// following new lines. Typing searches from the newest line shown (or from the hit shown)
// towards older lines; Enter goes on to older hits, Shift+Enter to newer ones, both wrapping.
//
// Appends never paint: they schedule one flush (scroll bar, then one viewport update), at most
// one per RepaintIntervalMs, so a flood costs some 60 repaints a second, not one per line.
class QtConversationView : public QAbstractScrollArea, public RichTextView {
    Q_OBJECT

public:
    // Lines shown per view (the empty line waiting at the end does not count); older ones are
    // dropped. A line costs its text plus 8 bytes per styled span plus 8 (some 150 bytes for a
    // formatted 80-character channel line), so a full view holds about 15 MB, while a channel
    // at one line a second keeps more than a day of history and a 100,000-line flood stays
    // whole.
    static constexpr std::size_t MaxLines = 100'000;
    // What the lines kept may cost at most (text, 8 bytes per span). 100,000 IRC lines of 512
    // bytes take 51 MB; only lines no server really sends (up to 1 MiB each, as the framer
    // takes) reach this, and then older lines are dropped sooner.
    static constexpr std::size_t MaxBytes = 128 << 20;
    // Shortest time between two repaints caused by appended text (about one display frame).
    static constexpr int RepaintIntervalMs = 16;
    // Blank space between the text and the edges of the view, in pixels.
    static constexpr int Margin = 4;

    // Gives the picture for a picture number; a null image where there is none.
    using PictureSource = std::function<QImage(int number)>;

    explicit QtConversationView(QWidget* parent = nullptr);
    // Where the pictures of the lines come from; until it is set, no picture is drawn.
    void setPictureSource(PictureSource source);
    ~QtConversationView() override;

    void insertText(std::string_view bytes, const TextStyle& style) override;
    void insertPicture(int number) override;
    void setText(std::string_view bytes, const TextStyle& style) override;
    std::string plainText() const override;

    // The conversation font (face and size) for text without a size of its own.
    void setConversationFont(const QString& family, int pointSize);

    // The text selected with the mouse, lines joined by "\n", pictures left out.
    QString selectedText() const;
    // Whether the view shows the end of the text and follows new lines.
    bool followsEnd() const { return m_follow; }
    // The web address under the point (in viewport coordinates) as a link to open, "www."
    // addresses given their "http://"; empty when the point is not over an address.
    QString linkAt(QPoint point);

    // Shows the search bar (made on first use) and puts the keyboard in its text field.
    void openSearch();
    // Hides the search bar and gives the keyboard to the widget set by setFocusAfterSearch.
    void closeSearch();
    bool searchOpen() const;
    // Where the keyboard goes when the search bar closes (the window's input line).
    void setFocusAfterSearch(QWidget* widget) { m_focusAfterSearch = widget; }
    // Opens the search bar of the conversation view inside `window`; false when it has none.
    static bool openSearchIn(QWidget* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // One line laid out for the current width. Rows are placed by us: a row holding a picture
    // is made tall enough for it.
    struct Picture {
        int position = 0; // of its stand-in character in the layout's text
        int number = 0;
        QPointF at; // top left, from the layout's origin
    };
    struct Layout {
        QTextLayout layout;
        std::vector<qreal> rowTops;
        std::vector<Picture> pictures;
        qreal height = 0;
        quint64 stamp = 0;
    };
    // A line placed in the viewport: its number and the y of its top.
    struct Placed {
        std::uint64_t line;
        qreal top;
    };
    // A position in the text: line number and UTF-16 offset in the line's shown text.
    struct TextPoint {
        std::uint64_t line = 0;
        int pos = 0;
        friend auto operator<=>(const TextPoint&, const TextPoint&) = default;
    };

    void appendText(std::string_view utf8, const TextStyle& style);
    void textChanged();
    void flush();
    void updateScrollBar();
    void invalidateLayouts();
    void forgetOpenLineLayout();

    // The shown text of a line with `pictureChar` for each picture, and optionally the formats
    // for laying it out and the pictures' positions.
    QString lineText(std::uint64_t number, QChar pictureChar,
                     QList<QTextLayout::FormatRange>* formats,
                     std::vector<Picture>* pictures) const;
    Layout& layoutFor(std::uint64_t number);
    qreal heightOf(std::uint64_t number) { return layoutFor(number).height; }
    const QTextCharFormat& formatFor(std::uint32_t styleId) const;
    const QImage& picture(int number) const;

    // Lines placed from the end upwards so the last one ends at the bottom; when the whole text
    // fits, from the top. `fits` tells which.
    std::vector<Placed> placeFromEnd(bool* fits);
    std::vector<Placed> placeLines();
    void normalize();
    void scrollByPixels(qreal dy);
    // Scrolls to `top` with `offset` pixels of it above the text area; the offset may be
    // negative or past the line's height.
    void scrollTo(std::uint64_t top, qreal offset);

    TextPoint hitTest(QPoint point);

    void searchTextChanged(const QString& text);
    void searchStep(bool older);
    void showFound(const std::optional<ConversationSearch::Found>& found);
    void placeSearchBar();
    // A place of the line model as a point of the shown text; `end` tells whether it ends a
    // range (a picture right at it then lies after it).
    TextPoint pointOf(TextPlace place, bool end) const;
    // Scrolls so that the row holding `point` is in view; a third of the way down when it was
    // not.
    void scrollIntoView(TextPoint point);
    QList<QTextLayout::FormatRange> selectionFor(std::uint64_t number, const Layout& layout) const;

    ConversationLines m_lines{MaxLines, MaxBytes};
    QFont m_font;
    mutable std::vector<std::unique_ptr<QTextCharFormat>> m_formats; // by style id
    PictureSource m_pictureSource;
    mutable std::array<QImage, 21> m_pictures;
    qreal m_placeholderAdvance = 0;

    std::unordered_map<std::uint64_t, std::unique_ptr<Layout>> m_layouts;
    int m_layoutWidth = -1;
    bool m_openLineLaidOut = false;
    quint64 m_stamp = 0;

    bool m_follow = true;
    std::uint64_t m_top = 0; // top line while not following
    qreal m_topOffset = 0;   // pixels of the top line scrolled out above the text area
    bool m_syncingBar = false;

    QTimer m_flushTimer;
    QElapsedTimer m_sinceFlush;
    bool m_scrollBarStale = false;

    TextPoint m_anchor;
    TextPoint m_cursor;
    bool m_selecting = false;
    QString m_pressedLink; // the link a left button press began on

    QtSearchBar* m_searchBar = nullptr;
    std::optional<ConversationSearch> m_search;
    std::optional<SearchHit> m_hit; // the hit shown
    TextPlace m_searchOrigin;       // where a search without a hit shown starts
    QPointer<QWidget> m_focusAfterSearch;
};

} // namespace parlox::platform
