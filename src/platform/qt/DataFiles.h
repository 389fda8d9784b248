#pragma once

#include <QString>
#include <QStringList>

namespace parlox::platform {

// The folders that may hold the program's data files (the help page, the example server list),
// in the order they are searched: the program's own folder (a build folder), the installed data
// folder found from the program's folder (a copy of the install moved elsewhere still finds
// it), the data folder of the prefix the program was built for, then "parlox" in every XDG data
// folder (~/.local/share/parlox, /usr/local/share/parlox, /usr/share/parlox, ...).
QStringList dataFolders();

// The path of the first file called `name` in the folders; empty when none holds one.
QString findDataFile(const QString& name, const QStringList& folders = dataFolders());

} // namespace parlox::platform
