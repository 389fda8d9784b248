/*
 * Appending stores text in m_lines and calls textChanged, which starts at most one single-shot
 * timer; its flush normalizes the scroll position, updates the scroll bar and asks for one
 * repaint. The scroll position is m_follow, or else m_top with m_topOffset, and placeLines turns
 * it into line tops for painting, hit tests and scrolling. normalize keeps m_top within the kept
 * lines and m_topOffset within the top line's height, and turns following back on once the end is
 * in view unless the search holds the view. m_syncingBar marks scroll bar changes the view makes
 * itself, so scrollContentsBy and resizeEvent do not treat them as the user's.
 */
#include "platform/qt/QtConversationView.h"

#include "platform/TextDecoding.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLine>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace parlox::platform {

// m_lines is declared before m_layouts, m_interaction and m_search, so it already exists when
// their initialisers are given it.
QtConversationView::QtConversationView(QWidget* parent)
    : QAbstractScrollArea(parent), m_layouts(m_lines, *viewport(), Margin),
      m_interaction(*this, *this, m_lines, m_layouts), m_search(m_lines, *this) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Read-only: it takes the keyboard only when clicked (to copy a selection), never by Tab,
    // so typing stays with the window's input line.
    setFocusPolicy(Qt::ClickFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setMouseTracking(true);                // for the hand over links
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent); // paintEvent fills every pixel
    // The scroll bar counts lines, so one arrow step moves one line.
    verticalScrollBar()->setSingleStep(1);
    m_flushTimer.setSingleShot(true);
    connect(&m_flushTimer, &QTimer::timeout, this, [this] { flush(); });
    // Started here so that the first textChanged measures its delay from construction.
    m_sinceFlush.start();
    m_layouts.setFont(font());
    connect(&m_search, &QtSearchController::barShownOrHidden, this, [this] { placeSearchBar(); });
    connect(&m_search, &QtSearchController::hitShown, this,
            [this](TextPoint start, TextPoint end) { showSearchHit(start, end); });
    connect(&m_search, &QtSearchController::hitCleared, this, [this] {
        m_interaction.clearSelection();
        viewport()->update();
    });
    connect(&m_search, &QtSearchController::viewReleased, this, [this] { release(); });
}

QtConversationView::~QtConversationView() = default;

// --- the text -------------------------------------------------------------------------------

void QtConversationView::insertText(std::string_view bytes, const TextStyle& style) {
    // decoded owns the converted bytes for as long as text views them; valid UTF-8 is used as it
    // stands, without a copy.
    std::string decoded;
    std::string_view text = bytes;
    if (!isValidUtf8(bytes)) {
        decoded = toDisplayUtf8(bytes);
        text = decoded;
    }
    m_layouts.forgetOpenLine();
    // CR LF and a lone LF end the line; a lone CR, and every other control character but tab
    // (formatting codes in text shown as it stands), show nothing rather than a box.
    while (!text.empty()) {
        // Example: "ab\r\ncd" appends "ab", stops at the CR, which only is skipped; then an empty
        // piece before the LF, which ends the line; then "cd", which stays on the open line.
        const auto stop = std::find_if(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 32 && c != '\t';
        });
        const auto length = static_cast<std::size_t>(stop - text.begin());
        m_lines.appendText(text.substr(0, length), style);
        if (stop == text.end())
            break;
        if (*stop == '\n')
            m_lines.endLine();
        // The extra byte drops the control character itself, so the next search starts after it.
        text.remove_prefix(length + 1);
    }
    textChanged();
}

void QtConversationView::insertPicture(int number) {
    // A number with no picture appends nothing and schedules no flush.
    if (m_layouts.picture(number).isNull())
        return;
    m_layouts.forgetOpenLine();
    m_lines.appendPicture(number);
    textChanged();
}

// Everything tied to the old text goes: lines, layouts, selection and search hit; the view follows
// the end again.
void QtConversationView::setText(std::string_view bytes, const TextStyle& style) {
    m_lines.clear();
    m_layouts.clear();
    m_interaction.reset();
    m_search.forgetHit();
    m_follow = true;
    insertText(bytes, style);
}

std::string QtConversationView::plainText() const {
    return m_lines.plainText();
}

std::string QtConversationView::textWithPictures(const PictureText& pictureText) const {
    return m_lines.plainText(pictureText);
}

void QtConversationView::setConversationFont(const QString& family, int pointSize) {
    QFont font(family);
    // A size of zero or less keeps the family's default size.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    m_layouts.setFont(font);
    textChanged();
}

void QtConversationView::setPictureSource(PictureSource source) {
    m_layouts.setPictureSource(std::move(source));
    viewport()->update();
}

// Example: flushed 10 ms ago, the timer waits 6 ms; flushed 30 ms ago, it fires at once. While the
// timer runs, further appends add nothing.
void QtConversationView::textChanged() {
    // One flush (scroll bar and repaint) for everything appended until it runs, and no more
    // than one per RepaintIntervalMs.
    if (!m_flushTimer.isActive())
        m_flushTimer.start(
            static_cast<int>(std::max<qint64>(0, RepaintIntervalMs - m_sinceFlush.elapsed())));
}

void QtConversationView::flush() {
    // Restarted before the visibility check, so a hidden view's skipped flush still counts for the
    // interval.
    m_sinceFlush.restart();
    // A hidden view lays nothing out; it catches up when shown.
    if (!isVisible()) {
        m_scrollBarStale = true;
        return;
    }
    normalize();
    updateScrollBar();
    viewport()->update();
}

// --- scrolling ------------------------------------------------------------------------------

std::vector<QtConversationView::Placed> QtConversationView::placeFromEnd(bool* fits) {
    // Walking up from the last line, y is each line's top; it stops at the first line or once a
    // line reaches the top edge. Example: viewport 100, lines of 20 and 20: tops 76 then 56; 56 ≥
    // Margin, so it fits and both move by 4 − 56, to 4 and 24.
    std::vector<Placed> placed;
    qreal y = viewport()->height() - Margin;
    for (std::uint64_t number = m_lines.lastNumber();; --number) {
        y -= m_layouts.heightOf(number);
        placed.push_back({number, y});
        if (y <= 0 || number == m_lines.firstNumber())
            break;
    }
    std::reverse(placed.begin(), placed.end());
    *fits = y >= Margin;
    if (*fits)
        for (Placed& line : placed)
            line.top += Margin - y;
    return placed;
}

std::vector<QtConversationView::Placed> QtConversationView::placeLines() {
    if (m_follow) {
        bool fits = false;
        return placeFromEnd(&fits);
    }
    std::vector<Placed> placed;
    const int height = viewport()->height();
    // The top line starts m_topOffset pixels above the margin; lines are added until one starts
    // below the viewport.
    qreal y = Margin - m_topOffset;
    for (std::uint64_t number = m_top; number <= m_lines.lastNumber() && y < height; ++number) {
        placed.push_back({number, y});
        y += m_layouts.heightOf(number);
    }
    return placed;
}

void QtConversationView::normalize() {
    if (m_follow)
        return;
    // m_top falls below firstNumber when older lines are dropped; it then starts at the oldest
    // kept line.
    if (m_top < m_lines.firstNumber() || m_top > m_lines.lastNumber()) {
        m_top = m_top < m_lines.firstNumber() ? m_lines.firstNumber() : m_lines.lastNumber();
        m_topOffset = 0;
    }
    m_topOffset = std::max<qreal>(0, m_topOffset);
    // Moves whole lines out of the offset, so the offset ends less than the top line's height,
    // except on the last line.
    while (m_top < m_lines.lastNumber() && m_topOffset >= m_layouts.heightOf(m_top)) {
        m_topOffset -= m_layouts.heightOf(m_top);
        ++m_top;
    }
    // Once the end of the text is in view, the view follows it again.
    const qreal bottom = viewport()->height() - Margin;
    qreal y = Margin - m_topOffset;
    // Sums heights from the top line; returning on the first line that ends below the bottom
    // margin means the end is not yet in view.
    for (std::uint64_t number = m_top; number <= m_lines.lastNumber(); ++number) {
        y += m_layouts.heightOf(number);
        if (y > bottom)
            return;
    }
    // A search hit shown stays where it is while lines come in.
    if (m_search.holdsView())
        return;
    m_follow = true;
    textChanged(); // the scroll bar moves to the end
}

void QtConversationView::updateScrollBar() {
    if (!isVisible()) {
        m_scrollBarStale = true;
        return;
    }
    m_scrollBarStale = false;
    // The scroll bar counts lines: its value is the top line, its last value the view that
    // ends with the last line.
    bool fits = false;
    const std::vector<Placed> bottom = placeFromEnd(&fits);
    const auto first = m_lines.firstNumber();
    const int maximum = fits ? 0 : static_cast<int>(bottom.front().line - first) + 1;
    QScrollBar* bar = verticalScrollBar();
    // setRange and setValue call scrollContentsBy, and a scroll bar appearing resizes the
    // viewport; the flag keeps both from changing the position.
    m_syncingBar = true;
    // One line fewer than the end view holds, since its top line may be cut.
    bar->setPageStep(std::max(1, static_cast<int>(bottom.size()) - 1));
    bar->setRange(0, maximum);
    bar->setValue(m_follow ? maximum : static_cast<int>(m_top - first));
    m_syncingBar = false;
}

void QtConversationView::scrollContentsBy(int, int) {
    if (m_syncingBar)
        return;
    const QScrollBar* bar = verticalScrollBar();
    // Dragging to the maximum follows the end; any other value puts that line at the top with no
    // offset.
    if (bar->value() >= bar->maximum()) {
        m_follow = true;
    } else {
        m_follow = false;
        m_top = m_lines.firstNumber() + static_cast<std::uint64_t>(bar->value());
        m_topOffset = 0;
        normalize();
    }
    viewport()->update();
}

void QtConversationView::scrollByPixels(qreal dy) {
    std::uint64_t top = m_top;
    qreal offset = m_topOffset;
    // While following, the position is taken from the end view: its first line, with the pixels of
    // it above the text area. When all fits there is nothing to scroll.
    if (m_follow) {
        bool fits = false;
        const std::vector<Placed> placed = placeFromEnd(&fits);
        if (fits)
            return;
        top = placed.front().line;
        offset = Margin - placed.front().top;
    }
    scrollTo(top, offset + dy);
}

void QtConversationView::scrollTo(std::uint64_t top, qreal offset) {
    while (offset < 0 && top > m_lines.firstNumber()) {
        --top;
        offset += m_layouts.heightOf(top);
    }
    offset = std::max<qreal>(0, offset);
    while (top < m_lines.lastNumber() && offset >= m_layouts.heightOf(top)) {
        offset -= m_layouts.heightOf(top);
        ++top;
    }
    // Never past the view that ends with the last line.
    bool fits = false;
    const std::vector<Placed> end = placeFromEnd(&fits);
    const std::uint64_t endTop = fits ? m_lines.firstNumber() : end.front().line;
    const qreal endOffset = fits ? 0 : Margin - end.front().top;
    if (top > endTop || (top == endTop && offset > endOffset)) {
        top = endTop;
        offset = endOffset;
    }
    // normalize may turn following back on when the position reached shows the end.
    m_follow = false;
    m_top = top;
    m_topOffset = offset;
    normalize();
    updateScrollBar();
    viewport()->update();
}

void QtConversationView::scrollIntoView(TextPoint point) {
    if (point.line < m_lines.firstNumber() || point.line > m_lines.lastNumber())
        return;
    const QtLineLayouts::Layout& laid = m_layouts.layoutFor(point.line);
    const int length = static_cast<int>(laid.layout.text().size());
    const QTextLine row = laid.layout.lineForTextPosition(std::clamp(point.pos, 0, length));
    qreal rowTop = 0;
    qreal rowBottom = laid.height;
    // Without a row for the position, the whole line stands for it.
    if (row.isValid()) {
        const auto index = static_cast<std::size_t>(row.lineNumber());
        rowTop = laid.rowTops[index];
        if (index + 1 < laid.rowTops.size())
            rowBottom = laid.rowTops[index + 1];
    }
    const qreal height = viewport()->height();
    const std::vector<Placed> placed = placeLines();
    for (const Placed& line : placed)
        if (line.line == point.line && line.top + rowTop >= 0 && line.top + rowBottom <= height) {
            // In view already: it stays where it is.
            scrollTo(placed.front().line, Margin - placed.front().top);
            return;
        }
    // Example: viewport 300, row 40 pixels into its line: offset −60 puts the line's top at 64 and
    // the row at 104, about a third of the way down.
    scrollTo(point.line, rowTop - height / 3);
}

void QtConversationView::wheelEvent(QWheelEvent* event) {
    qreal dy = 0;
    // Pixel deltas come from touchpads; a notch of 120 angle units scrolls wheelScrollLines lines
    // of the font's spacing, e.g. 3 × 16 = 48 pixels. The sign is turned so turning the wheel away
    // scrolls up.
    if (!event->pixelDelta().isNull())
        dy = -event->pixelDelta().y();
    else
        dy = -event->angleDelta().y() / 120.0 * QGuiApplication::styleHints()->wheelScrollLines() *
             QFontMetricsF(m_layouts.font()).lineSpacing();
    if (dy == 0) {
        // Ignored, so a purely horizontal wheel reaches the parent.
        event->ignore();
        return;
    }
    scrollByPixels(dy);
    event->accept();
}

void QtConversationView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    placeSearchBar();
    // Showing or hiding the scroll bar resizes the viewport from inside updateScrollBar.
    if (m_syncingBar) {
        // Deferred to the flush, since updateScrollBar is still running.
        textChanged();
        return;
    }
    normalize();
    updateScrollBar();
}

void QtConversationView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    if (m_scrollBarStale)
        flush();
}

// --- painting -------------------------------------------------------------------------------

void QtConversationView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, Qt::white);
    m_layouts.beginPaint();
    // normalize before placing, so dropped lines or a changed size leave m_top valid.
    normalize();
    const std::vector<Placed> placed = placeLines();
    for (const Placed& line : placed) {
        QtLineLayouts::Layout& laid = m_layouts.layoutFor(line.line);
        // Lines outside the repaint area are placed but not drawn.
        if (line.top + laid.height < area.top() || line.top > area.bottom())
            continue;
        const QPointF origin(Margin, line.top);
        laid.layout.draw(&painter, origin, m_interaction.selectionFor(line.line, laid), area);
        // Pictures are drawn over the text, each at its offset within the line.
        for (const QtLineLayouts::Picture& shown : laid.pictures) {
            const QImage& image = m_layouts.picture(shown.number);
            const QRectF place(origin + shown.at, image.size());
            if (place.intersects(area))
                painter.drawImage(place.topLeft(), image);
        }
    }
    m_layouts.endPaint(placed.size());
}

// --- the mouse and the keys -----------------------------------------------------------------

void QtConversationView::mousePressEvent(QMouseEvent* event) {
    // Each mouse and key event goes to the interaction first and reaches the base class only when
    // it is not taken.
    if (!m_interaction.mousePress(*event))
        QAbstractScrollArea::mousePressEvent(event);
}

void QtConversationView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_interaction.mouseMove(*event))
        QAbstractScrollArea::mouseMoveEvent(event);
}

void QtConversationView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_interaction.mouseRelease(*event))
        QAbstractScrollArea::mouseReleaseEvent(event);
}

void QtConversationView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!m_interaction.mouseDoubleClick(*event))
        QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void QtConversationView::keyPressEvent(QKeyEvent* event) {
    if (m_interaction.keyPress(*event))
        return;
    if (event == QKeySequence::MoveToStartOfDocument ||
        event == QKeySequence::MoveToEndOfDocument) {
        // Moving the slider to its maximum reaches scrollContentsBy, which turns following on.
        verticalScrollBar()->triggerAction(event == QKeySequence::MoveToStartOfDocument
                                               ? QAbstractSlider::SliderToMinimum
                                               : QAbstractSlider::SliderToMaximum);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

QList<QAction*> QtConversationView::addTextEntries(QMenu& menu, QPoint globalPoint) {
    const QPoint point = viewport()->mapFromGlobal(globalPoint);
    if (!viewport()->rect().contains(point))
        return {};
    // The separator is among the returned actions, so a caller removing them removes it as well.
    QList<QAction*> added{menu.addSeparator()};
    added += m_interaction.addEntries(menu, point);
    return added;
}

void QtConversationView::contextMenuEvent(QContextMenuEvent* event) {
    m_interaction.showMenu(*event);
}

// --- search ---------------------------------------------------------------------------------

bool QtConversationView::openSearchIn(QWidget* window) {
    if (!window)
        return false;
    // The window may be the view itself or hold one among its descendants.
    auto* view = qobject_cast<QtConversationView*>(window);
    if (!view)
        view = window->findChild<QtConversationView*>();
    if (!view)
        return false;
    view->openSearch();
    return true;
}

void QtConversationView::openSearch() {
    m_search.open(newestLineInView());
}

std::uint64_t QtConversationView::newestLineInView() {
    const std::vector<Placed> placed = placeLines();
    // The last placed line whose top lies above the bottom edge; with nothing placed, the last
    // line.
    for (auto line = placed.rbegin(); line != placed.rend(); ++line)
        if (line->top < viewport()->height())
            return line->line;
    return m_lines.lastNumber();
}

void QtConversationView::placeSearchBar() {
    const int height = m_search.barHeight();
    // Reserving the bar's height as a bottom viewport margin keeps text from lying under it; the
    // margins are only set when they differ.
    if (viewportMargins().bottom() != height)
        setViewportMargins(0, 0, 0, height);
    m_search.placeBar(viewport()->geometry());
}

void QtConversationView::showSearchHit(TextPoint start, TextPoint end) {
    m_interaction.select(start, end);
    // The start is scrolled into view last, so when both ends do not fit the start wins; scrolling
    // also stops following.
    scrollIntoView(end);
    scrollIntoView(start);
    updateScrollBar();
    viewport()->update();
}

void QtConversationView::release() {
    // normalize may resume following now that no hit holds the view.
    normalize();
    updateScrollBar();
    viewport()->update();
}

} // namespace parlox::platform
