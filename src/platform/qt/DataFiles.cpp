/*
 * Builds the ordered list of folders that may hold data files, and finds a named file in the first
 * folder that has it.
 */
#include "platform/qt/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace parlox::platform {

QStringList dataFolders() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList folders{programFolder,
                        QDir::cleanPath(programFolder + QLatin1Char('/') + PARLOX_DATA_FROM_BIN),
                        QDir::cleanPath(QStringLiteral(PARLOX_DATA_DIR))};
    for (const QString& shared :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir::cleanPath(shared + QStringLiteral("/parlox"));
    // removeDuplicates keeps the first occurrence, so a folder listed twice is searched at its
    // earliest place.
    folders.removeDuplicates();
    return folders;
}

QString findDataFile(const QString& name, const QStringList& folders) {
    for (const QString& folder : folders) {
        const QFileInfo file(QDir(folder), name);
        // A folder or missing path with that name does not end the search.
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}

} // namespace parlox::platform
