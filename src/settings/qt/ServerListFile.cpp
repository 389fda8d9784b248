/*
 * Builds three candidate locations for the server list and leaves the choice among them to
 * ServerList::chooseFile: the program's own folder, a "parlox" folder under the user's generic
 * data location, and an installed servers.ini found among the data files. Each Qt path is turned
 * into a std::filesystem path through the file system's encoding.
 */
#include "settings/qt/ServerListFile.h"

#include "platform/qt/DataFiles.h"
#include "settings/ServerList.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

namespace parlox::settings {

namespace {

// A folder's or file's name in the file system's own encoding, whatever its bytes.
std::filesystem::path pathOf(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

} // namespace

std::filesystem::path serverListFile() {
    const std::filesystem::path besideProgram =
        ServerList::fileIn(pathOf(QCoreApplication::applicationDirPath()));
    const std::filesystem::path userCopy =
        ServerList::fileIn(pathOf(QStandardPaths::writableLocation(
                               QStandardPaths::GenericDataLocation)) /
                           "parlox");
    // findDataFile returns an empty text when nothing is found, and that is passed on as an empty
    // path.
    const QString installed = platform::findDataFile("servers.ini");
    return ServerList::chooseFile(besideProgram, userCopy,
                                  installed.isEmpty() ? std::filesystem::path()
                                                      : pathOf(installed));
}

} // namespace parlox::settings
