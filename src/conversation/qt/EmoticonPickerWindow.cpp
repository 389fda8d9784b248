/*
 * Builds the picker as a fixed-size tool window holding a grid of flat buttons, one per emoticon
 * picture. Each button is laid out in twips and converted to pixels. A click hides the window
 * first and then passes the picture's number to `picked`. The window deletes itself only when it
 * is closed.
 */
#include "conversation/qt/EmoticonPickerWindow.h"

#include "conversation/EmoticonPicker.h"
#include "conversation/qt/EmoticonPictures.h"
#include "platform/qt/Twips.h"

#include <QPixmap>
#include <QToolButton>

namespace parlox::conversation {

EmoticonPickerWindow::EmoticonPickerWindow(std::function<void(int picture)> picked,
                                           QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("frmtip");
    setWindowTitle(Caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(platform::toPixels({0, 0, WidthTwips, HeightTwips}).size());
    for (int row = 0; row < EmoticonPicker::Rows; ++row) {
        for (int column = 0; column < EmoticonPicker::PerRow; ++column) {
            // Pictures are numbered from 1, row by row. With six per row, row 1 and column 2 give
            // 1 * 6 + 2 + 1 = 9.
            const int picture = row * EmoticonPicker::PerRow + column + 1;
            auto* button = new QToolButton(this);
            button->setObjectName(QString("picture%1").arg(picture));
            button->setAutoRaise(true);
            const QPixmap pixmap = QPixmap::fromImage(emoticonPicture(picture));
            button->setIcon(pixmap);
            // The icon keeps the picture's own size, 22 or 19 pixels, rather than the button's
            // default icon size.
            button->setIconSize(pixmap.size());
            button->setGeometry(platform::toPixels({column * ButtonWidthTwips,
                                                    row * RowHeightTwips, ButtonWidthTwips,
                                                    RowHeightTwips}));
            // The lambda captures `picked` and the number by value, so each button holds its own
            // copy. hide() runs before the callback, so the callback sees the window already
            // hidden.
            connect(button, &QToolButton::clicked, this, [this, picked, picture] {
                hide();
                picked(picture);
            });
        }
    }
}

} // namespace parlox::conversation
