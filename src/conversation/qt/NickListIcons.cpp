/*
 * Draws the nick list's three 16-by-16 icons when called: one helper paints the member figure and,
 * for operators and voiced members, a coloured circle badge on top, returned in the order plain,
 * operator, voiced.
 */
#include "conversation/qt/NickListIcons.h"

#include <QPainter>
#include <QPixmap>

namespace parlox::conversation {

namespace {

enum class Badge { None, Operator, Voiced };

QIcon member(Badge badge) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 110, 140));
    painter.drawEllipse(QRectF(4, 1, 7, 7));                  // head
    painter.drawChord(QRectF(1.5, 8.5, 12, 12), 0, 180 * 16); // shoulders

    if (badge == Badge::None)
        return QIcon(pixmap);
    // The badge fills the bottom-right quarter, from (8,8) to (16,16); its outline is inset by
    // half a pixel so that the 1-pixel white pen stays inside the pixmap.
    const QRectF circle(8, 8, 8, 8);
    painter.setBrush(badge == Badge::Operator ? QColor(230, 170, 0) : QColor(30, 160, 60));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(Qt::white, 1.4));
    if (badge == Badge::Operator) {
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(12, 12), 1.6, 1.6);
    } else {
        painter.drawLine(QPointF(12, 9.8), QPointF(12, 14.2));
        painter.drawLine(QPointF(9.8, 12), QPointF(14.2, 12));
    }
    return QIcon(pixmap);
}

} // namespace

std::vector<QIcon> nickListIcons() {
    return {member(Badge::None), member(Badge::Operator), member(Badge::Voiced)};
}

} // namespace parlox::conversation
