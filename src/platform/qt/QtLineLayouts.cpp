#include "platform/qt/QtLineLayouts.h"

#include "platform/WebAddresses.h"

#include <QFontMetricsF>
#include <QPalette>
#include <QTextLine>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace parlox::platform {

namespace {

// In the text that is laid out, a picture is this character, drawn invisible and widened by
// letter spacing to the picture's width; the picture is painted over it. (QTextLayout gives
// PictureChar no width and no letter spacing outside a QTextDocument.) A visible, neutral,
// non-blank character: it keeps its width at the end of a row and takes the direction of the
// text around it.
constexpr QChar PictureStandIn(0x2022); // BULLET

} // namespace

QtLineLayouts::QtLineLayouts(const ConversationLines& lines, const QWidget& viewport, int margin)
    : m_lines(lines), m_viewport(viewport), m_margin(margin) {}

void QtLineLayouts::setFont(const QFont& font) {
    m_font = font;
    m_layouts.clear();
    m_formats.clear();
    const QFontMetricsF metrics(m_font);
    m_placeholderAdvance = metrics.horizontalAdvance(PictureStandIn);
    m_rowHeight = std::max<qreal>(1, metrics.lineSpacing());
}

void QtLineLayouts::setPictureSource(PictureSource source) {
    m_pictureSource = std::move(source);
    m_pictures = {};
    m_layouts.clear();
}

const QImage& QtLineLayouts::picture(int number) const {
    static const QImage none;
    if (number < 1 || number >= static_cast<int>(m_pictures.size()))
        return none;
    QImage& image = m_pictures[static_cast<std::size_t>(number)];
    if (image.isNull() && m_pictureSource)
        image = m_pictureSource(number);
    return image;
}

void QtLineLayouts::forgetOpenLine() {
    // The open line changes with every append; once laid out, its layout is out of date.
    if (m_openLineLaidOut) {
        m_layouts.erase(m_lines.lastNumber());
        m_openLineLaidOut = false;
    }
}

void QtLineLayouts::endPaint(std::size_t linesPainted) {
    // Keep the layouts of what is on screen; drop the rest once they pile up.
    if (m_layouts.size() > 2 * linesPainted + 64)
        std::erase_if(m_layouts,
                      [this](const auto& entry) { return entry.second->lastUse <= m_paintStart; });
}

std::size_t QtLineLayouts::maxKept() const {
    // A pass over the view (a paint, or a flush while scrolled up) uses the lines on screen
    // and those of the screen at the end, so half of this holds both even when every line is
    // one row.
    const auto rows = static_cast<std::size_t>(std::max(0, m_viewport.height()) / m_rowHeight);
    return 4 * (rows + 1) + 100;
}

void QtLineLayouts::keepRecent(std::size_t count) {
    if (m_layouts.size() <= count)
        return;
    // Every layout has a use of its own, so exactly `count` are at or after the cut.
    std::vector<quint64> uses;
    uses.reserve(m_layouts.size());
    for (const auto& entry : m_layouts)
        uses.push_back(entry.second->lastUse);
    const auto cut = uses.end() - static_cast<std::ptrdiff_t>(count);
    std::nth_element(uses.begin(), cut, uses.end());
    const quint64 oldestKept = count > 0 ? *cut : m_uses + 1;
    std::erase_if(m_layouts,
                  [oldestKept](const auto& entry) { return entry.second->lastUse < oldestKept; });
}

const QTextCharFormat& QtLineLayouts::formatFor(std::uint32_t styleId) const {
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
        if (style.strikethrough)
            format->setFontStrikeOut(true);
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

QString QtLineLayouts::text(std::uint64_t number) const {
    return lineText(number, PictureChar, nullptr, nullptr);
}

QString QtLineLayouts::lineText(std::uint64_t number, QChar pictureChar,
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
                formats->append(QTextLayout::FormatRange{at, 1, format});
            }
            continue;
        }
        text += QString::fromUtf8(line.text.data() + start, span.end - start);
        if (formats)
            formats->append(QTextLayout::FormatRange{at, static_cast<int>(text.size()) - at,
                                                     formatFor(span.kind)});
        start = span.end;
    }
    return text;
}

QtLineLayouts::Layout& QtLineLayouts::layoutFor(std::uint64_t number) {
    const int width = std::max(1, m_viewport.width() - 2 * m_margin);
    if (width != m_layoutWidth) {
        m_layouts.clear();
        m_layoutWidth = width;
    }
    auto found = m_layouts.find(number);
    if (found == m_layouts.end()) {
        // The layouts just used (by the caller's pass over the view, the ones it may still
        // hold) are the newest, so they stay.
        const std::size_t most = maxKept();
        if (m_layouts.size() >= most)
            keepRecent(most / 2);
        auto laid = std::make_unique<Layout>();
        layOut(number, width, *laid);
        m_openLineLaidOut = m_openLineLaidOut || number == m_lines.lastNumber();
        found = m_layouts.emplace(number, std::move(laid)).first;
    }
    found->second->lastUse = ++m_uses;
    return *found->second;
}

void QtLineLayouts::addLinkFormats(const QString& text, const std::vector<Picture>& pictures,
                                   QList<QTextLayout::FormatRange>& formats) const {
    // Addresses are found as QtTextInteraction finds its links, in the text with PictureChar
    // for each picture (which ends an address, where the stand-in would not).
    QString scanned = text;
    for (const Picture& shown : pictures)
        scanned[shown.position] = PictureChar;
    const std::u16string_view units(reinterpret_cast<const char16_t*>(scanned.utf16()),
                                    static_cast<std::size_t>(scanned.size()));
    const std::vector<WebAddress> addresses = findWebAddresses(units);
    if (addresses.empty())
        return;
    QTextCharFormat link;
    link.setForeground(m_viewport.palette().color(QPalette::Link));
    link.setFontUnderline(true);
    // Merged over the runs' formats: the address keeps its weight, slant and background.
    for (const WebAddress& address : addresses)
        formats.append(QTextLayout::FormatRange{static_cast<int>(address.start),
                                                static_cast<int>(address.linkLength), link});
}

void QtLineLayouts::layOut(std::uint64_t number, int width, Layout& laid) {
    QList<QTextLayout::FormatRange> formats;
    const QString text = lineText(number, PictureStandIn, &formats, &laid.pictures);
    addLinkFormats(text, laid.pictures, formats);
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
    for (QTextLine row = laid.layout.createLine(); row.isValid(); row = laid.layout.createLine()) {
        row.setLineWidth(width);
        // A picture sits on the baseline, so its row rises to the picture's height.
        qreal ascent = row.ascent();
        const int rowEnd = row.textStart() + row.textLength();
        while (pictureRows.size() < laid.pictures.size() &&
               laid.pictures[pictureRows.size()].position < rowEnd) {
            ascent =
                std::max<qreal>(ascent, picture(laid.pictures[pictureRows.size()].number).height());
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
}

} // namespace parlox::platform
