/*
 * Fills a combo box with one swatch icon per palette colour and shows them at SwatchSize. The
 * icons are drawn once and shared between boxes. The icon size is given only to the popup's view
 * in showPopup() and to the closed box's style option, not set on the box as a whole.
 */
#include "conversation/qt/ColorBox.h"

#include "conversation/Palette.h"
#include "platform/qt/MadeOnce.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>

#include <vector>

namespace parlox::conversation {

namespace {

// The rect is shrunk by one pixel on the right and bottom so that the one-pixel black frame falls
// wholly inside the pixmap.
QPixmap swatch(platform::Rgb colour) {
    QPixmap pixmap(ColorBox::SwatchSize);
    pixmap.fill(QColor(colour.red, colour.green, colour.blue));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

const std::vector<QIcon>& swatches() {
    return platform::madeOnce([] {
        std::vector<QIcon> icons;
        for (const platform::Rgb& colour : Palette)
            icons.emplace_back(swatch(colour));
        return icons;
    });
}

} // namespace

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent) {
    // Item i stands for colour i + 1; black is chosen.
    for (const QIcon& icon : swatches())
        addItem(icon, QString());
    setCurrentIndex(0);
}

void ColorBox::showPopup() {
    view()->setIconSize(SwatchSize);
    QComboBox::showPopup();
}

// The closed box paints its current item from this option, so its swatch gets the same size as the
// ones in the list.
void ColorBox::initStyleOption(QStyleOptionComboBox* option) const {
    QComboBox::initStyleOption(option);
    option->iconSize = SwatchSize;
}

} // namespace parlox::conversation
