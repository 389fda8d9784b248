/*
 * Makes the picker window on first use, parented to the main window, and sends each picture chosen
 * to the picker's pasteicon. Each call records the opening window's caption before placing and
 * showing the picker.
 */
#include "app/qt/EmoticonPickerOpener.h"

#include "conversation/qt/EmoticonPickerWindow.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <algorithm>

namespace parlox::app {

void EmoticonPickerOpener::open(const std::string& caption, std::optional<QPoint> place) {
    if (!m_window)
        m_window = new conversation::EmoticonPickerWindow(
            [this](int picture) { m_picker.pasteicon(picture); }, &m_mainWindow);
    m_picker.opened(caption);
    QWidget& picker = *m_window;
    if (place) {
        // Kept on the screen.
        QRect shown(*place, picker.frameGeometry().size());
        if (QScreen* screen = QGuiApplication::screenAt(*place)) {
            const QRect area = screen->availableGeometry();
            shown.moveRight(std::min(shown.right(), area.right()));
            shown.moveBottom(std::min(shown.bottom(), area.bottom()));
        }
        picker.move(shown.topLeft());
    }
    picker.show();
    picker.raise();
}

} // namespace parlox::app
