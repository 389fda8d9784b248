/*
 * Paints the two panel-strip icons at run time with QPainter on transparent 16 by 16 pixmaps,
 * antialiased.
 */
#include "app/qt/FramePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace parlox::app {

namespace {

constexpr int Size = 16;

QPixmap canvas() {
    QPixmap pixmap(Size, Size);
    // A new QPixmap's contents are undefined, so the canvas is cleared to transparent first.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon privateChatPicture() {
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1, 1.5, 14, 10), 3, 3);
    QPainterPath tail;
    tail.moveTo(4, 10.5);
    tail.lineTo(3.5, 15);
    tail.lineTo(8, 10.5);
    tail.closeSubpath();
    painter.setPen(QPen(QColor(40, 90, 170), 1));
    painter.setBrush(QColor(225, 238, 255));
    // The bubble and tail are united into one path, so a single outline runs around both with no
    // seam between them.
    painter.drawPath(bubble.united(tail));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 90, 170));
    for (int i = 0; i < 3; ++i)
        painter.drawEllipse(QPointF(4.5 + 3.5 * i, 6.5), 1.1, 1.1);
    return QIcon(pixmap);
}

QIcon channelPicture() {
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 95, 95), 1));
    painter.setBrush(QColor(0, 150, 140));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Two slanted strokes and two horizontal strokes make up the "#".
    painter.drawLine(QPointF(6.2, 3.5), QPointF(5.2, 12.5));
    painter.drawLine(QPointF(10.8, 3.5), QPointF(9.8, 12.5));
    painter.drawLine(QPointF(3.5, 6.3), QPointF(12.8, 6.3));
    painter.drawLine(QPointF(3.2, 9.8), QPointF(12.5, 9.8));
    return QIcon(pixmap);
}

} // namespace parlox::app
