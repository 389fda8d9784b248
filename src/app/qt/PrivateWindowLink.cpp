/*
 * Carries out a private window's requests that need the main window, or a save dialog placed over
 * the private window itself.
 */
#include "app/qt/PrivateWindowLink.h"

#include <QWidget>

namespace parlox::app {

void PrivateWindowLink::showMainWindow() {
    m_services.mainWindow.show();
    m_services.mainWindow.raise();
    m_services.mainWindow.activateWindow();
}

std::optional<std::string> PrivateWindowLink::chooseSaveName() {
    platform::SaveDialogResult chosen =
        m_services.fileDialogs.showSaveDialog(&m_window, platform::Centring::OverOwner);
    // A count of zero means nothing was chosen. Otherwise the folder and the first name are joined
    // as plain strings.
    if (chosen.count == 0)
        return std::nullopt;
    return chosen.folder + chosen.names.front();
}

} // namespace parlox::app
