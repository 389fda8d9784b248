/*
 * Handles mouse, key and context-menu input over a conversation view's laid-out text. The
 * selection is an anchor and a cursor TextPoint, and it counts as empty when the two are equal.
 * Viewport points are mapped to text positions through the placement's placed lines and each
 * line's layout rows; web addresses under the pointer are found the same way. A press sets both
 * ends and remembers any link, a move extends the cursor and scrolls past the edges, and a release
 * ends the drag and opens a link clicked without dragging. selectionFor turns the selection into
 * highlight ranges for painting one line, and selectedText rebuilds its text across lines.
 */
#include "platform/qt/QtTextInteraction.h"

#include "platform/WebAddresses.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextLine>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace parlox::platform {

namespace {

// The character a picture occupies in a line's text; copied text drops it and highlighting draws
// it transparent.
constexpr QChar PictureChar = QtLineLayouts::PictureChar;

// Only letters, digits and underscore extend a double-clicked word; anything else ends the scan.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

QtTextInteraction::QtTextInteraction(QAbstractScrollArea& view, QtLinePlacement& placement,
                                     const ConversationLines& lines, QtLineLayouts& layouts)
    : m_view(view), m_placement(placement), m_lines(lines), m_layouts(layouts) {}

// --- the selection --------------------------------------------------------------------------

void QtTextInteraction::select(TextPoint anchor, TextPoint cursor) {
    m_anchor = anchor;
    m_cursor = cursor;
}

void QtTextInteraction::clearSelection() {
    // Equal ends mean no selection, since hasSelection only compares them.
    m_anchor = m_cursor = TextPoint{};
}

void QtTextInteraction::reset() {
    clearSelection();
    // Also ends any drag, so a following move no longer extends the selection.
    m_selecting = false;
}

QString QtTextInteraction::selectedText() const {
    if (!hasSelection())
        return {};
    // The ends are ordered by TextPoint's ordering, so a backward drag copies the same text as a
    // forward one.
    const auto [start, end] = std::minmax(m_anchor, m_cursor);
    QString selected;
    // Lines no longer held are skipped at both ends, so a selection reaching past them yields only
    // the lines that remain.
    const std::uint64_t first = std::max(start.line, m_lines.firstNumber());
    for (std::uint64_t number = first; number <= std::min(end.line, m_lines.lastNumber());
         ++number) {
        // The pieces of one long line join without a break.
        if (number != first && !m_lines.line(number).continued)
            selected += QLatin1Char('\n');
        const QString text = m_layouts.text(number);
        const int length = static_cast<int>(text.size());
        const int from = number == start.line ? std::clamp(start.pos, 0, length) : 0;
        const int to = number == end.line ? std::clamp(end.pos, 0, length) : length;
        selected += QStringView(text).mid(from, std::max(0, to - from));
    }
    // Picture characters are removed from the whole result after joining, so copied text holds no
    // pictures.
    return selected.remove(PictureChar);
}

void QtTextInteraction::copySelection() const {
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

QList<QTextLayout::FormatRange>
QtTextInteraction::selectionFor(std::uint64_t number, const QtLineLayouts::Layout& layout) const {
    if (!hasSelection())
        return {};
    const auto [start, end] = std::minmax(m_anchor, m_cursor);
    // Lines outside the selection get no highlight ranges at all.
    if (number < start.line || number > end.line)
        return {};
    const int length = static_cast<int>(layout.layout.text().size());
    const int from = number == start.line ? std::clamp(start.pos, 0, length) : 0;
    const int to = number == end.line ? std::clamp(end.pos, 0, length) : length;
    if (from >= to)
        return {};
    QTextCharFormat text;
    text.setBackground(m_view.palette().highlight());
    text.setForeground(m_view.palette().highlightedText());
    // The stand-in character of a picture stays invisible in a selection too.
    QTextCharFormat picture = text;
    picture.setForeground(Qt::transparent);
    QList<QTextLayout::FormatRange> ranges;
    // Splits the highlighted span around each picture in the span, taking the pictures in their
    // stored order. Example: from 0 to 10 with a picture at 4 gives text 0–3, the picture at 4,
    // then text 5–9.
    int at = from;
    for (const QtLineLayouts::Picture& shown : layout.pictures) {
        if (shown.position < from || shown.position >= to)
            continue;
        if (shown.position > at)
            ranges.append(QTextLayout::FormatRange{at, shown.position - at, text});
        ranges.append(QTextLayout::FormatRange{shown.position, 1, picture});
        at = shown.position + 1;
    }
    if (to > at)
        ranges.append(QTextLayout::FormatRange{at, to - at, text});
    return ranges;
}

// --- where the pointer is -------------------------------------------------------------------

TextPoint QtTextInteraction::hitTest(QPoint point) {
    // Places the lines afresh on every call, so positions follow the current scroll and size.
    const std::vector<QtLinePlacement::Placed> placed = m_placement.placeLines();
    if (placed.empty() || point.y() < placed.front().top)
        return {placed.empty() ? m_lines.lastNumber() : placed.front().line, 0};
    for (const QtLinePlacement::Placed& line : placed) {
        QtLineLayouts::Layout& laid = m_layouts.layoutFor(line.line);
        const qreal y = point.y() - line.top;
        // A point below this line moves on to the next; below the last placed line it lands at
        // that line's end.
        if (y >= laid.height) {
            if (&line == &placed.back())
                return {line.line, static_cast<int>(laid.layout.text().size())};
            continue;
        }
        // rowTops holds each row's top; upper_bound finds the first row starting below y, and one
        // back is the row holding y. Example: tops {0,18,36} and y 20 give row 1.
        const auto row = std::upper_bound(laid.rowTops.begin(), laid.rowTops.end(), y);
        const int index = std::max(0, static_cast<int>(row - laid.rowTops.begin()) - 1);
        // x is measured from the layouts' margin, as the rows were drawn.
        return {line.line, laid.layout.lineAt(index).xToCursor(point.x() - m_layouts.margin())};
    }
    return {m_lines.lastNumber(), 0};
}

QString QtTextInteraction::linkAt(QPoint point) {
    for (const QtLinePlacement::Placed& line : m_placement.placeLines()) {
        QtLineLayouts::Layout& laid = m_layouts.layoutFor(line.line);
        const qreal y = point.y() - line.top;
        // Only the line whose vertical band holds the point is examined, and it alone decides the
        // result.
        if (y < 0 || y >= laid.height)
            continue;
        const auto rowAt = std::upper_bound(laid.rowTops.begin(), laid.rowTops.end(), y);
        const QTextLine row =
            laid.layout.lineAt(std::max(0, static_cast<int>(rowAt - laid.rowTops.begin()) - 1));
        const qreal x = point.x() - m_layouts.margin();
        // Space to the left or right of the row's text is never a link.
        if (x < row.x() || x >= row.x() + row.naturalTextWidth())
            return {};
        // CursorOnCharacter gives the character under x rather than the nearest boundary between
        // characters.
        const int pos = row.xToCursor(x, QTextLine::CursorOnCharacter);
        const QString text = m_layouts.text(line.line);
        // findWebAddresses works in UTF-16 units, so its positions are QString indices.
        const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<std::size_t>(text.size()));
        for (const WebAddress& address : findWebAddresses(units)) {
            const auto at = static_cast<std::size_t>(pos);
            // An address covers positions start up to, but not including, start + linkLength.
            if (at < address.start || at >= address.start + address.linkLength)
                continue;
            return linkFor(text.mid(static_cast<qsizetype>(address.start),
                                    static_cast<qsizetype>(address.linkLength)));
        }
        return {};
    }
    return {};
}

QString QtTextInteraction::linkFor(QString address) {
    if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        address.prepend(QLatin1String("http://"));
    return address;
}

// --- events ---------------------------------------------------------------------------------

bool QtTextInteraction::mousePress(QMouseEvent& event) {
    if (event.button() != Qt::LeftButton)
        return false;
    // Both ends start at the press point, so a click alone selects nothing; the link under it is
    // kept so the release can compare.
    m_anchor = m_cursor = hitTest(event.position().toPoint());
    m_pressedLink = linkAt(event.position().toPoint());
    m_selecting = true;
    m_view.viewport()->update();
    event.accept();
    return true;
}

bool QtTextInteraction::mouseMove(QMouseEvent& event) {
    QWidget* viewport = m_view.viewport();
    if (!m_selecting) {
        // Without a drag, only the pointer shape changes, and false lets the view handle the move
        // as well.
        viewport->setCursor(linkAt(event.position().toPoint()).isEmpty() ? Qt::IBeamCursor
                                                                         : Qt::PointingHandCursor);
        return false;
    }
    // Dragging past an edge scrolls that way, further the further out the pointer is.
    const QPoint point = event.position().toPoint();
    // Scrolls by the pointer's distance past the edge: y = -30 scrolls by -30 pixels, and 20
    // pixels below the bottom scrolls by 20.
    if (point.y() < 0)
        m_placement.scrollByPixels(point.y());
    else if (point.y() > viewport->height())
        m_placement.scrollByPixels(point.y() - viewport->height());
    // Hit-tested after scrolling, so the cursor follows the moved text.
    m_cursor = hitTest(point);
    viewport->update();
    event.accept();
    return true;
}

bool QtTextInteraction::mouseRelease(QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !m_selecting)
        return false;
    m_selecting = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Fills the system's selection clipboard only where the platform has one.
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
    // A click on a link opens it; a drag that began on one selects text as anywhere else.
    const QString link = std::exchange(m_pressedLink, QString());
    // Opens only when nothing was selected and the release is over the same link as the press.
    if (!hasSelection() && !link.isEmpty() && linkAt(event.position().toPoint()) == link)
        QDesktopServices::openUrl(QUrl::fromUserInput(link));
    event.accept();
    return true;
}

bool QtTextInteraction::mouseDoubleClick(QMouseEvent& event) {
    if (event.button() != Qt::LeftButton)
        return false;
    // Selects the word under the pointer.
    const TextPoint hit = hitTest(event.position().toPoint());
    const QString text = m_layouts.text(hit.line);
    // Grows outward from the clicked position. Example: in "foo_bar baz" a hit at 5 widens to
    // characters 0 to 7, "foo_bar".
    int from = std::clamp(hit.pos, 0, static_cast<int>(text.size()));
    int to = from;
    while (from > 0 && isWordChar(text[from - 1]))
        --from;
    while (to < text.size() && isWordChar(text[to]))
        ++to;
    m_anchor = {hit.line, from};
    m_cursor = {hit.line, to};
    // Ends the drag that this click's own press started, so the word stays selected.
    m_selecting = false;
    m_view.viewport()->update();
    event.accept();
    return true;
}

bool QtTextInteraction::keyPress(QKeyEvent& event) {
    if (event.matches(QKeySequence::Copy)) {
        copySelection();
        event.accept();
        return true;
    }
    if (event.matches(QKeySequence::SelectAll)) {
        // Select all spans from the start of the first line held to the end of the last.
        m_anchor = {m_lines.firstNumber(), 0};
        m_cursor = {m_lines.lastNumber(),
                    static_cast<int>(m_layouts.text(m_lines.lastNumber()).size())};
        m_view.viewport()->update();
        event.accept();
        return true;
    }
    return false;
}

void QtTextInteraction::showMenu(QContextMenuEvent& event) {
    // Not waited for: the menu is the view's child, so it goes with the view, whatever closes
    // the window while it is open.
    auto* menu = new QMenu(&m_view);
    // The menu deletes itself once closed, so repeated menus do not pile up under the view.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addEntries(*menu, event.pos()); // in the viewport's coordinates
    menu->popup(event.globalPos());
    event.accept();
}

QList<QAction*> QtTextInteraction::addEntries(QMenu& menu, QPoint point) {
    QList<QAction*> added;
    // Copy is always present but is only enabled when there is a selection.
    QAction* copy = menu.addAction(tr("Copy"), this, [this] { copySelection(); });
    copy->setEnabled(hasSelection());
    added.push_back(copy);
    const QString link = linkAt(point);
    if (!link.isEmpty())
        added.push_back(menu.addAction(tr("Copy link"), this, [link] {
            QGuiApplication::clipboard()->setText(link);
        }));
    return added;
}

} // namespace parlox::platform
