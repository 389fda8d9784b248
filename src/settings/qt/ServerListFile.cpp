#include "settings/qt/ServerListFile.h"

#include "settings/ServerList.h"

#include <QCoreApplication>
#include <QFile>

namespace parlox::settings {

std::filesystem::path serverListFile() {
    // The folder's name in the file system's own encoding, whatever its bytes.
    const QByteArray folder = QFile::encodeName(QCoreApplication::applicationDirPath());
    return ServerList::fileIn(folder.toStdString());
}

} // namespace parlox::settings
