#include "platform/qt/QtConversationView.h"

#include "platform/SearchTexts.h"
#include "platform/TextDecoding.h"
#include "platform/WebAddresses.h"
#include "platform/qt/QtSearchBar.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLine>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace parlox::platform {

namespace {

// In the text the selection copies, a picture is this character, removed when copied.
constexpr QChar PictureChar = QChar::ObjectReplacementCharacter;
// In the text that is laid out, a picture is this character, drawn invisible and widened by
// letter spacing to the picture's width; the picture is painted over it. (QTextLayout gives
// PictureChar no width and no letter spacing outside a QTextDocument.) A visible, neutral,
// non-blank character: it keeps its width at the end of a row and takes the direction of the
// text around it.
constexpr QChar PictureStandIn(0x2022); // BULLET

QTextLayout::FormatRange formatRange(int start, int length, const QTextCharFormat& format) {
    QTextLayout::FormatRange range;
    range.start = start;
    range.length = length;
    range.format = format;
    return range;
}

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

QtConversationView::QtConversationView(QWidget* parent)
    : QAbstractScrollArea(parent), m_font(font()) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Read-only: it takes the keyboard only when clicked (to copy a selection), never by Tab,
    // so typing stays with the window's input line.
    setFocusPolicy(Qt::ClickFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setMouseTracking(true);                // for the hand over links
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent); // paintEvent fills every pixel
    verticalScrollBar()->setSingleStep(1);
    m_flushTimer.setSingleShot(true);
    connect(&m_flushTimer, &QTimer::timeout, this, [this] { flush(); });
    m_sinceFlush.start();
    invalidateLayouts();
}

QtConversationView::~QtConversationView() = default;

// --- the text -------------------------------------------------------------------------------

void QtConversationView::insertText(std::string_view bytes, const TextStyle& style) {
    std::string decoded;
    std::string_view text = bytes;
    if (!isValidUtf8(bytes)) {
        decoded = toDisplayUtf8(bytes);
        text = decoded;
    }
    forgetOpenLineLayout();
    // CR LF and a lone LF end the line; a lone CR, and every other control character but tab
    // (formatting codes in text shown as it stands), show nothing rather than a box.
    while (!text.empty()) {
        const auto stop = std::find_if(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 32 && c != '\t';
        });
        const auto length = static_cast<std::size_t>(stop - text.begin());
        m_lines.appendText(text.substr(0, length), style);
        if (stop == text.end())
            break;
        if (*stop == '\n')
            m_lines.endLine();
        text.remove_prefix(length + 1);
    }
    textChanged();
}

void QtConversationView::insertPicture(int number) {
    if (picture(number).isNull())
        return;
    forgetOpenLineLayout();
    m_lines.appendPicture(number);
    textChanged();
}

void QtConversationView::setText(std::string_view bytes, const TextStyle& style) {
    m_lines.clear();
    m_layouts.clear();
    m_anchor = m_cursor = TextPoint{};
    m_selecting = false;
    m_hit.reset();
    m_follow = true;
    insertText(bytes, style);
}

std::string QtConversationView::plainText() const {
    return m_lines.plainText();
}

void QtConversationView::setConversationFont(const QString& family, int pointSize) {
    QFont font(family);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    m_font = font;
    invalidateLayouts();
    textChanged();
}

void QtConversationView::forgetOpenLineLayout() {
    // The open line changes with every append; once laid out, its layout is out of date.
    if (m_openLineLaidOut) {
        m_layouts.erase(m_lines.lastNumber());
        m_openLineLaidOut = false;
    }
}

void QtConversationView::invalidateLayouts() {
    m_layouts.clear();
    m_formats.clear();
    m_placeholderAdvance = QFontMetricsF(m_font).horizontalAdvance(PictureStandIn);
}

void QtConversationView::textChanged() {
    // One flush (scroll bar and repaint) for everything appended until it runs, and no more
    // than one per RepaintIntervalMs.
    if (!m_flushTimer.isActive())
        m_flushTimer.start(
            static_cast<int>(std::max<qint64>(0, RepaintIntervalMs - m_sinceFlush.elapsed())));
}

void QtConversationView::flush() {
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

// --- layout ---------------------------------------------------------------------------------

void QtConversationView::setPictureSource(PictureSource source) {
    m_pictureSource = std::move(source);
    m_pictures = {};
    m_layouts.clear();
    viewport()->update();
}

const QImage& QtConversationView::picture(int number) const {
    static const QImage none;
    if (number < 1 || number >= static_cast<int>(m_pictures.size()))
        return none;
    QImage& image = m_pictures[static_cast<std::size_t>(number)];
    if (image.isNull() && m_pictureSource)
        image = m_pictureSource(number);
    return image;
}

const QTextCharFormat& QtConversationView::formatFor(std::uint32_t styleId) const {
    if (styleId >= m_formats.size())
        m_formats.resize(styleId + 1);
    std::unique_ptr<QTextCharFormat>& format = m_formats[styleId];
    if (!format) {
        const TextStyle& style = m_lines.style(styleId);
        format = std::make_unique<QTextCharFormat>();
        const auto color = [](Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); };
        QColor fore = style.foreground ? color(*style.foreground) : QColor(Qt::black);
        std::optional<QColor> back;
        if (style.background)
            back = color(*style.background);
        if (style.reverse) {
            // The view's own colours swap too: black text on white becomes white on black.
            const QColor shownBack = fore;
            fore = back.value_or(QColor(Qt::white));
            back = shownBack;
        }
        format->setForeground(fore);
        if (back)
            format->setBackground(*back);
        if (style.bold)
            format->setFontWeight(QFont::Bold);
        if (style.underline)
            format->setFontUnderline(true);
        if (style.italic)
            format->setFontItalic(true);
        if (style.monospace) {
            format->setFontFamilies({QStringLiteral("monospace")});
            format->setFontFixedPitch(true);
            format->setFontStyleHint(QFont::Monospace);
        }
        if (style.pointSize > 0)
            format->setFontPointSize(style.pointSize);
    }
    return *format;
}

QString QtConversationView::lineText(std::uint64_t number, QChar pictureChar,
                                     QList<QTextLayout::FormatRange>* formats,
                                     std::vector<Picture>* pictures) const {
    const ConversationLines::Line line = m_lines.line(number);
    QString text;
    text.reserve(static_cast<qsizetype>(line.text.size() + line.spans.size()));
    std::uint32_t start = 0;
    for (const ConversationLines::Span& span : line.spans) {
        const int at = static_cast<int>(text.size());
        if (span.isPicture()) {
            text += pictureChar;
            if (pictures)
                pictures->push_back({at, span.picture(), {}});
            if (formats) {
                QTextCharFormat format;
                format.setForeground(Qt::transparent);
                format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
                format.setFontLetterSpacing(picture(span.picture()).width() - m_placeholderAdvance);
                formats->append(formatRange(at, 1, format));
            }
            continue;
        }
        text += QString::fromUtf8(line.text.data() + start, span.end - start);
        if (formats)
            formats->append(
                formatRange(at, static_cast<int>(text.size()) - at, formatFor(span.kind)));
        start = span.end;
    }
    return text;
}

QtConversationView::Layout& QtConversationView::layoutFor(std::uint64_t number) {
    const int width = std::max(1, viewport()->width() - 2 * Margin);
    if (width != m_layoutWidth) {
        m_layouts.clear();
        m_layoutWidth = width;
    }
    std::unique_ptr<Layout>& slot = m_layouts[number];
    if (!slot) {
        slot = std::make_unique<Layout>();
        Layout& laid = *slot;
        QList<QTextLayout::FormatRange> formats;
        const QString text = lineText(number, PictureStandIn, &formats, &laid.pictures);
        laid.layout.setText(text);
        laid.layout.setFont(m_font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // The direction worked out once: left to QTextLayout, every cursor position asked for
        // would search the text for it again.
        option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        laid.layout.setTextOption(option);
        laid.layout.setFormats(formats);
        laid.layout.setCacheEnabled(true);
        laid.layout.beginLayout();
        qreal y = 0;
        std::vector<int> pictureRows; // per picture
        for (QTextLine row = laid.layout.createLine(); row.isValid();
             row = laid.layout.createLine()) {
            row.setLineWidth(width);
            // A picture sits on the baseline, so its row rises to the picture's height.
            qreal ascent = row.ascent();
            const int rowEnd = row.textStart() + row.textLength();
            while (pictureRows.size() < laid.pictures.size() &&
                   laid.pictures[pictureRows.size()].position < rowEnd) {
                ascent = std::max<qreal>(
                    ascent, picture(laid.pictures[pictureRows.size()].number).height());
                pictureRows.push_back(row.lineNumber());
            }
            row.setPosition(QPointF(0, y + ascent - row.ascent()));
            laid.rowTops.push_back(y);
            y += std::ceil(ascent + row.descent());
        }
        laid.layout.endLayout();
        laid.height = y;
        for (std::size_t i = 0; i < pictureRows.size(); ++i) {
            Picture& shown = laid.pictures[i];
            const QTextLine row = laid.layout.lineAt(pictureRows[i]);
            shown.at = QPointF(row.cursorToX(shown.position),
                               row.y() + row.ascent() - picture(shown.number).height());
        }
        m_openLineLaidOut = m_openLineLaidOut || number == m_lines.lastNumber();
    }
    slot->stamp = m_stamp;
    return *slot;
}

// --- scrolling ------------------------------------------------------------------------------

std::vector<QtConversationView::Placed> QtConversationView::placeFromEnd(bool* fits) {
    std::vector<Placed> placed;
    qreal y = viewport()->height() - Margin;
    for (std::uint64_t number = m_lines.lastNumber();; --number) {
        y -= heightOf(number);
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
    qreal y = Margin - m_topOffset;
    for (std::uint64_t number = m_top; number <= m_lines.lastNumber() && y < height; ++number) {
        placed.push_back({number, y});
        y += heightOf(number);
    }
    return placed;
}

void QtConversationView::normalize() {
    if (m_follow)
        return;
    if (m_top < m_lines.firstNumber() || m_top > m_lines.lastNumber()) {
        m_top = m_top < m_lines.firstNumber() ? m_lines.firstNumber() : m_lines.lastNumber();
        m_topOffset = 0;
    }
    m_topOffset = std::max<qreal>(0, m_topOffset);
    while (m_top < m_lines.lastNumber() && m_topOffset >= heightOf(m_top)) {
        m_topOffset -= heightOf(m_top);
        ++m_top;
    }
    // Once the end of the text is in view, the view follows it again.
    const qreal bottom = viewport()->height() - Margin;
    qreal y = Margin - m_topOffset;
    for (std::uint64_t number = m_top; number <= m_lines.lastNumber(); ++number) {
        y += heightOf(number);
        if (y > bottom)
            return;
    }
    // A search hit shown stays where it is while lines come in.
    if (m_hit && searchOpen())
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
    m_syncingBar = true;
    bar->setPageStep(std::max(1, static_cast<int>(bottom.size()) - 1));
    bar->setRange(0, maximum);
    bar->setValue(m_follow ? maximum : static_cast<int>(m_top - first));
    m_syncingBar = false;
}

void QtConversationView::scrollContentsBy(int, int) {
    if (m_syncingBar)
        return;
    const QScrollBar* bar = verticalScrollBar();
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
        offset += heightOf(top);
    }
    offset = std::max<qreal>(0, offset);
    while (top < m_lines.lastNumber() && offset >= heightOf(top)) {
        offset -= heightOf(top);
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
    m_follow = false;
    m_top = top;
    m_topOffset = offset;
    normalize();
    updateScrollBar();
    viewport()->update();
}

void QtConversationView::wheelEvent(QWheelEvent* event) {
    qreal dy = 0;
    if (!event->pixelDelta().isNull())
        dy = -event->pixelDelta().y();
    else
        dy = -event->angleDelta().y() / 120.0 * QGuiApplication::styleHints()->wheelScrollLines() *
             QFontMetricsF(m_font).lineSpacing();
    if (dy == 0) {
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
    ++m_stamp;
    normalize();
    const std::vector<Placed> placed = placeLines();
    for (const Placed& line : placed) {
        Layout& laid = layoutFor(line.line);
        if (line.top + laid.height < area.top() || line.top > area.bottom())
            continue;
        const QPointF origin(Margin, line.top);
        laid.layout.draw(&painter, origin, selectionFor(line.line, laid), area);
        for (const Picture& shown : laid.pictures) {
            const QImage& image = picture(shown.number);
            const QRectF place(origin + shown.at, image.size());
            if (place.intersects(area))
                painter.drawImage(place.topLeft(), image);
        }
    }
    // Keep the layouts of what is on screen; drop the rest once they pile up.
    if (m_layouts.size() > 2 * placed.size() + 64)
        std::erase_if(m_layouts,
                      [this](const auto& entry) { return entry.second->stamp != m_stamp; });
}

// --- selection ------------------------------------------------------------------------------

QtConversationView::TextPoint QtConversationView::hitTest(QPoint point) {
    const std::vector<Placed> placed = placeLines();
    if (placed.empty() || point.y() < placed.front().top)
        return {placed.empty() ? m_lines.lastNumber() : placed.front().line, 0};
    for (const Placed& line : placed) {
        Layout& laid = layoutFor(line.line);
        const qreal y = point.y() - line.top;
        if (y >= laid.height) {
            if (&line == &placed.back())
                return {line.line, static_cast<int>(laid.layout.text().size())};
            continue;
        }
        const auto row = std::upper_bound(laid.rowTops.begin(), laid.rowTops.end(), y);
        const int index = std::max(0, static_cast<int>(row - laid.rowTops.begin()) - 1);
        return {line.line, laid.layout.lineAt(index).xToCursor(point.x() - Margin)};
    }
    return {m_lines.lastNumber(), 0};
}

QString QtConversationView::linkAt(QPoint point) {
    for (const Placed& line : placeLines()) {
        Layout& laid = layoutFor(line.line);
        const qreal y = point.y() - line.top;
        if (y < 0 || y >= laid.height)
            continue;
        const auto rowAt = std::upper_bound(laid.rowTops.begin(), laid.rowTops.end(), y);
        const QTextLine row =
            laid.layout.lineAt(std::max(0, static_cast<int>(rowAt - laid.rowTops.begin()) - 1));
        const qreal x = point.x() - Margin;
        if (x < row.x() || x >= row.x() + row.naturalTextWidth())
            return {};
        const int pos = row.xToCursor(x, QTextLine::CursorOnCharacter);
        const QString text = lineText(line.line, PictureChar, nullptr, nullptr);
        const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<std::size_t>(text.size()));
        for (const WebAddress& address : findWebAddresses(units)) {
            const auto at = static_cast<std::size_t>(pos);
            if (at < address.start || at >= address.start + address.linkLength)
                continue;
            QString link = text.mid(static_cast<qsizetype>(address.start),
                                    static_cast<qsizetype>(address.linkLength));
            if (link.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
                link.prepend(QLatin1String("http://"));
            return link;
        }
        return {};
    }
    return {};
}

QList<QTextLayout::FormatRange> QtConversationView::selectionFor(std::uint64_t number,
                                                                 const Layout& layout) const {
    if (m_anchor == m_cursor)
        return {};
    const auto [start, end] = std::minmax(m_anchor, m_cursor);
    if (number < start.line || number > end.line)
        return {};
    const int length = static_cast<int>(layout.layout.text().size());
    const int from = number == start.line ? std::clamp(start.pos, 0, length) : 0;
    const int to = number == end.line ? std::clamp(end.pos, 0, length) : length;
    if (from >= to)
        return {};
    QTextCharFormat text;
    text.setBackground(palette().highlight());
    text.setForeground(palette().highlightedText());
    // The stand-in character of a picture stays invisible in a selection too.
    QTextCharFormat picture = text;
    picture.setForeground(Qt::transparent);
    QList<QTextLayout::FormatRange> ranges;
    int at = from;
    for (const Picture& shown : layout.pictures) {
        if (shown.position < from || shown.position >= to)
            continue;
        if (shown.position > at)
            ranges.append(formatRange(at, shown.position - at, text));
        ranges.append(formatRange(shown.position, 1, picture));
        at = shown.position + 1;
    }
    if (to > at)
        ranges.append(formatRange(at, to - at, text));
    return ranges;
}

QString QtConversationView::selectedText() const {
    if (m_anchor == m_cursor)
        return {};
    const auto [start, end] = std::minmax(m_anchor, m_cursor);
    QString selected;
    const std::uint64_t first = std::max(start.line, m_lines.firstNumber());
    for (std::uint64_t number = first; number <= std::min(end.line, m_lines.lastNumber());
         ++number) {
        // The pieces of one long line join without a break.
        if (number != first && !m_lines.line(number).continued)
            selected += QLatin1Char('\n');
        const QString text = lineText(number, PictureChar, nullptr, nullptr);
        const int length = static_cast<int>(text.size());
        const int from = number == start.line ? std::clamp(start.pos, 0, length) : 0;
        const int to = number == end.line ? std::clamp(end.pos, 0, length) : length;
        selected += QStringView(text).mid(from, std::max(0, to - from));
    }
    return selected.remove(PictureChar);
}

void QtConversationView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_anchor = m_cursor = hitTest(event->position().toPoint());
    m_pressedLink = linkAt(event->position().toPoint());
    m_selecting = true;
    viewport()->update();
    event->accept();
}

void QtConversationView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_selecting) {
        viewport()->setCursor(linkAt(event->position().toPoint()).isEmpty()
                                  ? Qt::IBeamCursor
                                  : Qt::PointingHandCursor);
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // Dragging past an edge scrolls that way, further the further out the pointer is.
    const QPoint point = event->position().toPoint();
    if (point.y() < 0)
        scrollByPixels(point.y());
    else if (point.y() > viewport()->height())
        scrollByPixels(point.y() - viewport()->height());
    m_cursor = hitTest(point);
    viewport()->update();
    event->accept();
}

void QtConversationView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_selecting) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_selecting = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (m_anchor != m_cursor && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
    // A click on a link opens it; a drag that began on one selects text as anywhere else.
    const QString link = std::exchange(m_pressedLink, QString());
    if (m_anchor == m_cursor && !link.isEmpty() && linkAt(event->position().toPoint()) == link)
        QDesktopServices::openUrl(QUrl::fromUserInput(link));
    event->accept();
}

void QtConversationView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // Selects the word under the pointer.
    const TextPoint hit = hitTest(event->position().toPoint());
    const QString text = lineText(hit.line, PictureChar, nullptr, nullptr);
    int from = std::clamp(hit.pos, 0, static_cast<int>(text.size()));
    int to = from;
    while (from > 0 && isWordChar(text[from - 1]))
        --from;
    while (to < text.size() && isWordChar(text[to]))
        ++to;
    m_anchor = {hit.line, from};
    m_cursor = {hit.line, to};
    m_selecting = false;
    viewport()->update();
    event->accept();
}

void QtConversationView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        if (m_anchor != m_cursor)
            QGuiApplication::clipboard()->setText(selectedText());
        event->accept();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        m_anchor = {m_lines.firstNumber(), 0};
        m_cursor = {
            m_lines.lastNumber(),
            static_cast<int>(lineText(m_lines.lastNumber(), PictureChar, nullptr, nullptr).size())};
        viewport()->update();
        event->accept();
        return;
    }
    if (event == QKeySequence::MoveToStartOfDocument ||
        event == QKeySequence::MoveToEndOfDocument) {
        verticalScrollBar()->triggerAction(event == QKeySequence::MoveToStartOfDocument
                                               ? QAbstractSlider::SliderToMinimum
                                               : QAbstractSlider::SliderToMaximum);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void QtConversationView::contextMenuEvent(QContextMenuEvent* event) {
    // Not waited for: the menu is the view's child, so it goes with the view, whatever closes
    // the window while it is open.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(tr("Copy"), this, [this] {
        if (m_anchor != m_cursor)
            QGuiApplication::clipboard()->setText(selectedText());
    });
    copy->setEnabled(m_anchor != m_cursor);
    const QString link = linkAt(event->pos()); // in the viewport's coordinates
    if (!link.isEmpty())
        menu->addAction(tr("Copy link"), this,
                        [link] { QGuiApplication::clipboard()->setText(link); });
    menu->popup(event->globalPos());
    event->accept();
}

// --- search ---------------------------------------------------------------------------------

bool QtConversationView::searchOpen() const {
    return m_searchBar && !m_searchBar->isHidden();
}

bool QtConversationView::openSearchIn(QWidget* window) {
    if (!window)
        return false;
    auto* view = qobject_cast<QtConversationView*>(window);
    if (!view)
        view = window->findChild<QtConversationView*>();
    if (!view)
        return false;
    view->openSearch();
    return true;
}

void QtConversationView::openSearch() {
    if (!m_searchBar) {
        m_searchBar = new QtSearchBar(this);
        m_searchBar->hide();
        m_searchBar->setOnTextChanged([this](const QString& text) { searchTextChanged(text); });
        m_searchBar->setOnStep([this](bool older) { searchStep(older); });
        m_searchBar->setOnClose([this] { closeSearch(); });
    }
    if (m_searchBar->isHidden()) {
        // A search starts from the newest line in view.
        m_searchOrigin = {m_lines.lastNumber(), SIZE_MAX};
        const std::vector<Placed> placed = placeLines();
        for (auto line = placed.rbegin(); line != placed.rend(); ++line)
            if (line->top < viewport()->height()) {
                m_searchOrigin = {line->line, SIZE_MAX};
                break;
            }
        m_hit.reset();
        m_searchBar->show();
        placeSearchBar();
        if (!m_searchBar->text().isEmpty())
            searchTextChanged(m_searchBar->text());
    }
    m_searchBar->focusText();
}

void QtConversationView::closeSearch() {
    if (!searchOpen())
        return;
    m_searchBar->hide();
    m_hit.reset(); // the hit stays selected
    placeSearchBar();
    normalize();
    updateScrollBar();
    viewport()->update();
    if (m_focusAfterSearch)
        m_focusAfterSearch->setFocus(Qt::OtherFocusReason);
}

void QtConversationView::placeSearchBar() {
    const int height = searchOpen() ? m_searchBar->sizeHint().height() : 0;
    if (viewportMargins().bottom() != height)
        setViewportMargins(0, 0, 0, height);
    if (height > 0) {
        const QRect area = viewport()->geometry();
        m_searchBar->setGeometry(area.left(), area.bottom() + 1, area.width(), height);
    }
}

void QtConversationView::searchTextChanged(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    m_search.emplace(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (m_search->empty()) {
        m_hit.reset();
        m_anchor = m_cursor = TextPoint{};
        m_searchBar->setStatus(QString(), false);
        viewport()->update();
        return;
    }
    // The hit shown stays while it still matches as the text grows or shrinks.
    const TextPlace before =
        m_hit ? TextPlace{m_hit->start.piece, m_hit->start.byte + 1} : m_searchOrigin;
    showFound(m_search->previous(m_lines, before));
}

void QtConversationView::searchStep(bool older) {
    if (!m_search || m_search->empty())
        return;
    const TextPlace from = m_hit ? m_hit->start : m_searchOrigin;
    showFound(older ? m_search->previous(m_lines, from) : m_search->next(m_lines, from));
}

void QtConversationView::showFound(const std::optional<ConversationSearch::Found>& found) {
    if (!found) {
        m_hit.reset();
        m_anchor = m_cursor = TextPoint{};
        m_searchBar->setStatus(texts::SearchNoMatches, true);
        normalize();
        updateScrollBar();
        viewport()->update();
        return;
    }
    m_hit = found->hit;
    m_anchor = pointOf(found->hit.start, false);
    m_cursor = pointOf(found->hit.end, true);
    scrollIntoView(m_cursor);
    scrollIntoView(m_anchor);
    // Counted from the newest, the order Enter goes in.
    const ConversationSearch::Tally tally = m_search->count(m_lines, found->hit.start);
    m_searchBar->setStatus(QString(found->wrapped ? texts::SearchWrapped : texts::SearchPosition)
                               .arg(tally.total - tally.before)
                               .arg(tally.total),
                           false);
    updateScrollBar();
    viewport()->update();
}

QtConversationView::TextPoint QtConversationView::pointOf(TextPlace place, bool end) const {
    if (place.piece < m_lines.firstNumber() || place.piece > m_lines.lastNumber())
        return {place.piece, 0};
    const ConversationLines::Line line = m_lines.line(place.piece);
    const std::size_t byte = std::min(place.byte, line.text.size());
    // UTF-16 units: one per character, two for those past U+FFFF (four UTF-8 bytes).
    int pos = 0;
    for (std::size_t i = 0; i < byte; ++i) {
        const auto c = static_cast<unsigned char>(line.text[i]);
        if ((c & 0xC0) != 0x80)
            pos += c >= 0xF0 ? 2 : 1;
    }
    // A picture is one character, before text that starts where it is and after text that ends
    // there.
    for (const ConversationLines::Span& span : line.spans)
        if (span.isPicture() && (end ? span.end < byte : span.end <= byte))
            ++pos;
    return {place.piece, pos};
}

void QtConversationView::scrollIntoView(TextPoint point) {
    if (point.line < m_lines.firstNumber() || point.line > m_lines.lastNumber())
        return;
    const Layout& laid = layoutFor(point.line);
    const int length = static_cast<int>(laid.layout.text().size());
    const QTextLine row = laid.layout.lineForTextPosition(std::clamp(point.pos, 0, length));
    qreal rowTop = 0;
    qreal rowBottom = laid.height;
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
    scrollTo(point.line, rowTop - height / 3);
}

} // namespace parlox::platform
