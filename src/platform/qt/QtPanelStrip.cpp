/*
 * Lays out and draws a row of panels, numbered from 1, each holding its raw text, the display form
 * of that text, a picture kind, bevel, activity and tooltip. Changes to text, font, style or
 * pictures remeasure natural widths, and relayout turns those widths into m_rects. Painting, hit
 * testing and tooltips all read the rectangles through panelRect. A left press and release on one
 * panel reports a click, and pointer moves go out in twips.
 */
#include "platform/qt/QtPanelStrip.h"

#include "platform/WindowFrame.h"
#include "platform/qt/ShownText.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <qdrawutil.h>

#include <algorithm>

namespace parlox::platform {

namespace {

constexpr int Gap = 2;          // pixels between panels
constexpr int Padding = 6;      // pixels inside a panel, left and right of its content
constexpr int PictureSize = 16; // pixels
constexpr int NaturalMinimum = 1440 / TwipsPerPixel; // a panel's width without setAutoWidth
constexpr int AutoMinimum = 700 / TwipsPerPixel;

} // namespace

QtPanelStrip::QtPanelStrip(QWidget* parent) : QWidget(parent) {
    // Mouse tracking makes mouseMoveEvent fire with no button held, so hovering alone reports
    // moves.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

std::string QtPanelStrip::panelText(int index) const {
    return panel(index).text;
}

void QtPanelStrip::addPanel(const std::string& text, PanelPicture picture) {
    Panel added;
    added.text = text;
    added.shown = shownText(text);
    added.picture = picture;
    // The width is measured once here and kept until the text, font, style or pictures change; a
    // new panel starts fixed, not spring, even after setAutoWidth.
    added.naturalWidth = naturalWidth(added);
    m_panels.push_back(std::move(added));
    relayout();
}

void QtPanelStrip::setPanelText(int index, const std::string& text) {
    Panel& renamed = panel(index);
    renamed.text = text;
    renamed.shown = shownText(text);
    renamed.naturalWidth = naturalWidth(renamed);
    relayout();
}

void QtPanelStrip::removePanel(int index) {
    m_panels.erase(m_panels.begin() + (index - 1));
    // Numbers after the removed panel drop by one, so a pending press is dropped rather than
    // reported for a different panel on release.
    m_pressed = 0;
    relayout();
}

void QtPanelStrip::setAutoWidth() {
    for (Panel& each : m_panels) {
        each.spring = true;
        each.minWidth = AutoMinimum;
    }
    relayout();
}

PanelBevel QtPanelStrip::bevel(int index) const {
    return panel(index).bevel;
}

void QtPanelStrip::setBevel(int index, PanelBevel bevel) {
    // An unchanged bevel returns early with no repaint; a change repaints only this panel's
    // rectangle.
    if (panel(index).bevel == bevel)
        return;
    panel(index).bevel = bevel;
    update(panelRect(index));
}

std::string QtPanelStrip::toolTip(int index) const {
    return panel(index).toolTip;
}

void QtPanelStrip::setToolTip(int index, const std::string& text) {
    panel(index).toolTip = text;
    panel(index).shownToolTip = shownText(text);
}

void QtPanelStrip::setPictures(QIcon privateChat, QIcon channel) {
    m_privateChatPicture = std::move(privateChat);
    m_channelPicture = std::move(channel);
    // Having a picture adds PictureSize + 4 to a panel's natural width, so every panel is measured
    // again.
    measure();
}

QString QtPanelStrip::shownPanelText(int index) const {
    return panel(index).shown;
}

void QtPanelStrip::measure() {
    for (Panel& each : m_panels)
        each.naturalWidth = naturalWidth(each);
    relayout();
}

QIcon QtPanelStrip::pictureOf(const Panel& panel) const {
    switch (panel.picture) {
    case PanelPicture::PrivateChat:
        return m_privateChatPicture;
    case PanelPicture::Channel:
        return m_channelPicture;
    case PanelPicture::None:
        break;
    }
    return {};
}

int QtPanelStrip::naturalWidth(const Panel& panel) const {
    int content = fontMetrics().horizontalAdvance(panel.shown);
    // The picture and a 4 pixel space go before the text, as in textRect. Example: 80 pixels of
    // text with a picture is 80 + 20 + 12 = 112 pixels, raised to NaturalMinimum if that is
    // larger.
    if (!pictureOf(panel).isNull())
        content += PictureSize + 4;
    return std::max(content + 2 * Padding, NaturalMinimum);
}

void QtPanelStrip::relayout() {
    m_rects.assign(m_panels.size(), QRect());
    const int inner = height() - 2;
    // Fixed panels take their natural width; spring panels share what is left equally.
    int fixed = 0;
    int springs = 0;
    for (const Panel& each : m_panels) {
        if (each.spring)
            ++springs;
        else
            fixed += each.naturalWidth;
    }
    // There is one gap before each panel and one after the last, so three panels take 8 pixels of
    // gaps.
    const int gaps = Gap * static_cast<int>(m_panels.size() + 1);
    // This is clamped at zero so that when fixed panels fill the strip, springs get their minimum
    // width, not a negative share.
    const int free = std::max(0, width() - fixed - gaps);
    int x = Gap;
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        const Panel& each = m_panels[i];
        // Example: width 400, one fixed panel of 100 and two springs: free is 400 - 100 - 8 = 292,
        // so each spring is 146 pixels unless its minWidth is larger. Panels may run past the
        // right edge.
        int w =
            each.spring ? std::max(each.minWidth, springs ? free / springs : 0) : each.naturalWidth;
        m_rects[i] = QRect(x, 1, w, inner);
        x += w + Gap;
    }
    update();
    updateGeometry();
}

QRect QtPanelStrip::panelRect(int index) const {
    if (index < 1 || index > panelCount())
        return {};
    // Clipping to the widget makes a panel wholly past the right edge give an empty rectangle, so
    // it is neither drawn nor hit.
    return m_rects.at(static_cast<std::size_t>(index - 1)).intersected(rect());
}

int QtPanelStrip::panelAt(const QPoint& point) const {
    for (int index = 1; index <= panelCount(); ++index)
        if (panelRect(index).contains(point))
            return index;
    return 0;
}

QSize QtPanelStrip::sizeHint() const {
    int w = Gap;
    for (const Panel& each : m_panels)
        w += (each.spring ? each.minWidth : each.naturalWidth) + Gap;
    return {w, std::max(fontMetrics().height(), PictureSize) + 10};
}

QSize QtPanelStrip::minimumSizeHint() const {
    // A width of 0 lets the strip be squeezed narrower than its panels; those past the edge are
    // clipped by panelRect.
    return {0, sizeHint().height()};
}

bool QtPanelStrip::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = panelAt(help->pos());
        // A panel without a tooltip of its own whose text is cut shows the whole text.
        QString tip;
        if (index) {
            const Panel& each = panel(index);
            tip = each.shownToolTip;
            // Comparing the text's full width with the room right of the picture tells whether
            // painting will cut it with an ellipsis.
            if (tip.isEmpty() &&
                fontMetrics().horizontalAdvance(each.shown) > textRect(index).width())
                tip = each.shown;
        }
        if (!tip.isEmpty())
            QToolTip::showText(help->globalPos(), tip, this, panelRect(index));
        else
            QToolTip::hideText();
        // The tooltip event is taken whether or not a tip is shown, so QWidget's own tooltip
        // handling never runs.
        return true;
    }
    return QWidget::event(event);
}

void QtPanelStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int index = 1; index <= panelCount(); ++index) {
        const QRect r = panelRect(index);
        if (r.isEmpty())
            continue;
        const Panel& each = panel(index);
        const bool inset = each.bevel == PanelBevel::Inset;
        const QColor face = palette().color(QPalette::Button);
        // The face fills inside the one-pixel shaded frame drawn over the full rectangle; an inset
        // panel's face is darker.
        painter.fillRect(r.adjusted(1, 1, -1, -1), inset ? face.darker(112) : face);
        qDrawShadePanel(&painter, r, palette(), inset, 1);

        QRect content = r.adjusted(Padding, 0, -Padding, 0);
        if (inset)
            content.translate(1, 1);
        const QIcon picture = pictureOf(each);
        if (!picture.isNull())
            picture.paint(&painter,
                          QRect(content.left(), content.center().y() - PictureSize / 2 + 1,
                                PictureSize, PictureSize));
        // This moves the text start right of the picture while keeping the inset shift. Example:
        // r.left() is 2 with a picture, so textRect.left() is 2 + 6 + 20 = 28 and inset
        // content.left() is 9, giving 9 + 28 - 2 - 6 = 29.
        content.setLeft(content.left() + textRect(index).left() - r.left() - Padding);
        painter.setPen(textColour(index));
        QFont font = painter.font();
        font.setBold(each.activity == PanelActivity::Mention);
        painter.setFont(font);
        painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         fontMetrics().elidedText(each.shown, Qt::ElideRight, content.width()));
    }
}

PanelActivity QtPanelStrip::activity(int index) const {
    return panel(index).activity;
}

void QtPanelStrip::setActivity(int index, PanelActivity activity) {
    if (panel(index).activity == activity)
        return;
    panel(index).activity = activity;
    update();
}

QColor QtPanelStrip::textColour(int index) const {
    switch (panel(index).activity) {
    case PanelActivity::Message:
        return palette().color(QPalette::Link);
    case PanelActivity::Mention:
        return QColor(200, 0, 0);
    case PanelActivity::None:
        break;
    }
    return palette().color(QPalette::ButtonText);
}

QRect QtPanelStrip::textRect(int index) const {
    QRect content = panelRect(index).adjusted(Padding, 0, -Padding, 0);
    if (!pictureOf(panel(index)).isNull())
        content.setLeft(content.left() + PictureSize + 4);
    return content;
}

void QtPanelStrip::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Font and style changes alter text widths, so every panel is measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measure();
}

void QtPanelStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Spring widths depend on the strip's width, so they are shared out again.
    relayout();
}

void QtPanelStrip::mousePressEvent(QMouseEvent* event) {
    // Only a left press records a panel; another button, or a press between panels, clears it.
    m_pressed = event->button() == Qt::LeftButton ? panelAt(event->position().toPoint()) : 0;
}

void QtPanelStrip::mouseReleaseEvent(QMouseEvent* event) {
    const int pressed = m_pressed;
    m_pressed = 0;
    if (event->button() != Qt::LeftButton || !pressed)
        return;
    // A click counts only if the release is over the panel the press was on; dragging off cancels
    // it.
    if (panelAt(event->position().toPoint()) == pressed && m_onClicked)
        m_onClicked(pressed);
}

void QtPanelStrip::mouseMoveEvent(QMouseEvent* event) {
    if (m_onPointerMoved)
        m_onPointerMoved(event->position().toPoint().y() * TwipsPerPixel, height() * TwipsPerPixel);
}

} // namespace parlox::platform
