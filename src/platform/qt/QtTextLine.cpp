/*
 * Shows one line of styled runs as a single-row rich-text label. setRuns joins the runs' decoded
 * text, cuts it into pieces at run starts and at the edges of web addresses, and gives each piece
 * inside an address that address's link. showFitting runs again whenever the width changes. It
 * turns pieces into HTML until the width is used up, elides the piece that overflows, drops the
 * rest and puts the full text in a tooltip. Clicked links open through the desktop's services.
 */
#include "platform/qt/QtTextLine.h"

#include "platform/TextDecoding.h"
#include "platform/WebAddresses.h"
#include "platform/qt/QtTextInteraction.h"

#include <QDesktopServices>
#include <QFontMetricsF>
#include <QResizeEvent>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace parlox::platform {

namespace {

QColor toColor(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Width left unused at the end of the line: rich text lays out runs a little differently from
// the font metrics that measure them.
constexpr qreal Slack = 2;

} // namespace

QtTextLine::QtTextLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    setOpenExternalLinks(false);
    // With external links off, each activated link comes here; fromUserInput turns it into the URL
    // to open.
    connect(this, &QLabel::linkActivated, this,
            [](const QString& link) { QDesktopServices::openUrl(QUrl::fromUserInput(link)); });
}

void QtTextLine::setRuns(const std::vector<TextRun>& runs) {
    m_pieces.clear();
    m_fullText.clear();
    // Offsets are in UTF-16 units of m_fullText, the same units the address finder uses.
    std::vector<std::pair<qsizetype, TextStyle>> starts; // where each run starts in the text
    for (const TextRun& run : runs) {
        starts.emplace_back(m_fullText.size(), run.style);
        m_fullText += QString::fromStdString(toDisplayUtf8(run.text));
    }
    // The runs cut at the edges of the addresses, which may span several runs.
    const std::u16string_view units(reinterpret_cast<const char16_t*>(m_fullText.utf16()),
                                    static_cast<std::size_t>(m_fullText.size()));
    const std::vector<WebAddress> addresses = findWebAddresses(units);
    std::vector<qsizetype> cuts;
    for (const auto& start : starts)
        cuts.push_back(start.first);
    for (const WebAddress& address : addresses) {
        cuts.push_back(static_cast<qsizetype>(address.start));
        cuts.push_back(static_cast<qsizetype>(address.start + address.linkLength));
    }
    cuts.push_back(m_fullText.size());
    std::sort(cuts.begin(), cuts.end());
    // Sorted, unique cut points. Example: runs starting at 0 and 6 in 20 units, with an address
    // from 3 to 10, give cuts 0,3,6,10,20 and so four pieces. With no text there is only the cut
    // at 0, and no piece is made.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::size_t run = 0;
    std::size_t address = 0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const qsizetype from = cuts[i];
        const qsizetype to = cuts[i + 1];
        // Cuts rise, so the run index only moves forward, to the last run starting at or before
        // this piece.
        while (run + 1 < starts.size() && starts[run + 1].first <= from)
            ++run;
        // Skips addresses that end at or before the piece's start.
        while (address < addresses.size() &&
               static_cast<qsizetype>(addresses[address].start + addresses[address].linkLength) <=
                   from)
            ++address;
        Piece piece{m_fullText.mid(from, to - from), starts[run].second, {}};
        // A piece is inside an address when that address began at or before it. The link is built
        // from the whole address, so every piece of one address opens the same link.
        if (address < addresses.size() && static_cast<qsizetype>(addresses[address].start) <= from)
            piece.link = QtTextInteraction::linkFor(
                m_fullText.mid(static_cast<qsizetype>(addresses[address].start),
                               static_cast<qsizetype>(addresses[address].linkLength)));
        m_pieces.push_back(std::move(piece));
    }
    showFitting();
}

void QtTextLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // Only a change of width needs a new fit; height changes keep the shown text.
    if (event->size().width() != event->oldSize().width())
        showFitting();
}

QFont QtTextLine::fontFor(const TextStyle& style) const {
    // Starts from the label's font so the measured widths match what the label draws.
    QFont shown = font();
    shown.setBold(style.bold);
    shown.setItalic(style.italic);
    if (style.monospace) {
        shown.setFamilies({QStringLiteral("monospace")});
        shown.setStyleHint(QFont::Monospace);
    }
    return shown;
}

void QtTextLine::showFitting() {
    // Usable width is the contents width less the margin on each side and the slack.
    const qreal width = contentsRect().width() - 2 * margin() - Slack;
    QString html;
    qreal used = 0;
    m_elided = false;
    for (const Piece& piece : m_pieces) {
        const QFontMetricsF metrics(fontFor(piece.style));
        const qreal advance = metrics.horizontalAdvance(piece.text);
        // Example: width 100 with 80 used and a piece 30 wide elides that piece to 20 pixels, and
        // the loop stops there.
        if (used + advance <= width) {
            html += pieceHtml(piece, piece.text);
            used += advance;
            continue;
        }
        m_elided = true;
        html += pieceHtml(piece, metrics.elidedText(piece.text, Qt::ElideRight,
                                                    std::max<qreal>(0, width - used)));
        break;
    }
    // Blanks are shown as they came, not folded into one.
    setText(QStringLiteral("<div style=\"white-space:pre\">%1</div>").arg(html));
    // The tooltip is only set when text was cut, and it is escaped so the full text shows
    // literally.
    setToolTip(m_elided ? QStringLiteral("<qt>%1</qt>").arg(m_fullText.toHtmlEscaped())
                        : QString());
}

QString QtTextLine::pieceHtml(const Piece& piece, const QString& text) const {
    // An empty text, such as a piece elided to nothing, adds no markup.
    if (text.isEmpty())
        return {};
    const TextStyle& style = piece.style;
    QStringList css;
    std::optional<QColor> fore;
    std::optional<QColor> back;
    if (style.foreground)
        fore = toColor(*style.foreground);
    if (style.background)
        back = toColor(*style.background);
    // Missing colours default from the palette before swapping, so a reversed run without colours
    // still shows inverted.
    if (style.reverse) {
        // The line's own colours swap too.
        const QColor shownBack = fore.value_or(palette().color(QPalette::WindowText));
        fore = back.value_or(palette().color(QPalette::Window));
        back = shownBack;
    }
    // A link keeps the palette's link colour.
    if (fore && piece.link.isEmpty())
        css << QStringLiteral("color:%1").arg(fore->name());
    if (back)
        css << QStringLiteral("background-color:%1").arg(back->name());
    if (style.bold)
        css << QStringLiteral("font-weight:bold");
    if (style.italic)
        css << QStringLiteral("font-style:italic");
    if (style.monospace)
        css << QStringLiteral("font-family:monospace");
    QStringList decorations;
    // Links are always underlined, whatever the run's own style.
    if (style.underline || !piece.link.isEmpty())
        decorations << QStringLiteral("underline");
    if (style.strikethrough)
        decorations << QStringLiteral("line-through");
    if (!decorations.isEmpty())
        css << QStringLiteral("text-decoration:%1").arg(decorations.join(QLatin1Char(' ')));
    QString html = text.toHtmlEscaped();
    if (!css.isEmpty())
        html = QStringLiteral("<span style=\"%1\">%2</span>").arg(css.join(QLatin1Char(';')), html);
    // The anchor wraps the styled span, so the span's colours and decorations apply inside the
    // link.
    if (!piece.link.isEmpty())
        html = QStringLiteral("<a href=\"%1\">%2</a>").arg(piece.link.toHtmlEscaped(), html);
    return html;
}

} // namespace parlox::platform
