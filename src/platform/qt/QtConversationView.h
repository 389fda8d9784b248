#pragma once

#include "platform/ConversationLines.h"
#include "platform/RichTextView.h"
#include "platform/qt/QtLineLayouts.h"
#include "platform/qt/QtLinePlacement.h"
#include "platform/qt/QtSearchController.h"
#include "platform/qt/QtTextInteraction.h"
#include "platform/qt/TextPoint.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdint>
#include <vector>

namespace parlox::platform {

// A read-only conversation view over a line model (ConversationLines). Appending only stores
// the text; lines are laid out (QtLineLayouts, word-wrapped to the viewport) when they are
// placed or painted, and only the layouts of the lines last used are kept, a few screens'
// worth, whether the view is painted or not. The model keeps a long line as pieces of bounded
// size, and the view lays out, places and scrolls piece by piece, so showing any line costs no
// more than laying out the few pieces on screen. (Below, "line" means such a piece: for every
// line a server sends but the longest, the line itself.)
//
// Scrolling: the scroll bar counts lines (its value is the top line), so it needs no heights of
// lines that were never laid out. The wheel and a selecting drag scroll by pixels. While the
// view shows the end of the text it follows new lines; once the user scrolls up it stays put.
//
// Selecting, copying and web addresses as links are QtTextInteraction's; the search bar along
// the bottom and the hit it shows are QtSearchController's. While a hit is shown the view holds
// still instead of following new lines.
//
// Appends never paint: they schedule one flush (scroll bar, then one viewport update), at most
// one per RepaintIntervalMs, so a flood costs some 60 repaints a second, not one per line.
class QtConversationView : public QAbstractScrollArea, public RichTextView, QtLinePlacement {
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
    using PictureSource = QtLineLayouts::PictureSource;

    explicit QtConversationView(QWidget* parent = nullptr);
    // Where the pictures of the lines come from; until it is set, no picture is drawn.
    void setPictureSource(PictureSource source);
    ~QtConversationView() override;

    void insertText(std::string_view bytes, const TextStyle& style) override;
    void insertPicture(int number) override;
    void setText(std::string_view bytes, const TextStyle& style) override;
    std::string plainText() const override;
    std::string textWithPictures(const PictureText& pictureText) const override;

    // The conversation font (face and size) for text without a size of its own.
    void setConversationFont(const QString& family, int pointSize);

    // The text selected with the mouse, lines joined by "\n", pictures left out.
    QString selectedText() const { return m_interaction.selectedText(); }
    // Whether the view shows the end of the text and follows new lines.
    bool followsEnd() const { return m_follow; }
    // How many lines are laid out and kept (a few screens' worth at most).
    std::size_t layoutsKept() const { return m_layouts.size(); }
    // The web address under the point (in viewport coordinates) as a link to open, "www."
    // addresses given their "http://"; empty when the point is not over an address.
    QString linkAt(QPoint point) { return m_interaction.linkAt(point); }
    // A window's own menu opened over the text gets the view's entries for the point (global):
    // a separator, Copy, and Copy link over a link. Returns the actions added; none when the
    // point is not over the text.
    QList<QAction*> addTextEntries(QMenu& menu, QPoint globalPoint);

    // Shows the search bar (made on first use) and puts the keyboard in its text field.
    void openSearch();
    // Hides the search bar and gives the keyboard to the widget set by setFocusAfterSearch.
    void closeSearch() { m_search.close(); }
    bool searchOpen() const { return m_search.isOpen(); }
    // Where the keyboard goes when the search bar closes (the window's input line).
    void setFocusAfterSearch(QWidget* widget) { m_search.setFocusAfterSearch(widget); }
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
    void textChanged();
    void flush();
    void updateScrollBar();

    // Lines placed from the end upwards so the last one ends at the bottom; when the whole text
    // fits, from the top. `fits` tells which.
    std::vector<Placed> placeFromEnd(bool* fits);
    std::vector<Placed> placeLines() override;
    void normalize();
    void scrollByPixels(qreal dy) override;
    // Scrolls to `top` with `offset` pixels of it above the text area; the offset may be
    // negative or past the line's height.
    void scrollTo(std::uint64_t top, qreal offset);
    // Scrolls so that the row holding `point` is in view; a third of the way down when it was
    // not.
    void scrollIntoView(TextPoint point);

    // The newest line whose top is in view.
    std::uint64_t newestLineInView();
    void placeSearchBar();
    void showSearchHit(TextPoint start, TextPoint end);
    // Shows the end of the text again if nothing holds the view.
    void release();

    ConversationLines m_lines{MaxLines, MaxBytes};
    QtLineLayouts m_layouts;
    QtTextInteraction m_interaction;
    QtSearchController m_search;

    bool m_follow = true;
    std::uint64_t m_top = 0; // top line while not following
    qreal m_topOffset = 0;   // pixels of the top line scrolled out above the text area
    bool m_syncingBar = false;

    QTimer m_flushTimer;
    QElapsedTimer m_sinceFlush;
    bool m_scrollBarStale = false;
};

} // namespace parlox::platform
