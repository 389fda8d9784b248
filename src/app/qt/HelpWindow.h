#pragma once

#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QWidget>

namespace parlox::app {

// The folders that may hold the program's data files (the help page, the example server list),
// in the order they are searched: the program's own folder (a build folder), the installed data
// folder found from the program's folder (a copy of the install moved elsewhere still finds
// it), the data folder of the prefix the program was built for, then "parlox" in every XDG data
// folder (~/.local/share/parlox, /usr/local/share/parlox, /usr/share/parlox, ...).
QStringList dataFolders();

// The path of the first file called `name` in the folders; empty when none holds one.
QString findDataFile(const QString& name, const QStringList& folders = dataFolders());

// The help window: a free window beside the main window showing the help page in a text
// browser. Links inside the page move within it; links to the web open in the desktop's
// browser. When the page is not found the window says so and where it looked.
class HelpWindow : public QWidget {
public:
    static constexpr const char* Caption = "Parlox Help";
    static constexpr const char* PageName = "help.html";
    static constexpr const char* PageMissing = "The help page (help.html) is missing.";
    static constexpr const char* LookedIn = "It was looked for in:";

    // Shows the help page found in `folders`. With a parent the window stays a window of its
    // own, closed with its parent.
    explicit HelpWindow(QWidget* parent = nullptr, const QStringList& folders = dataFolders());

    // Opens a help window that deletes itself once closed, shown in front.
    static HelpWindow* open(QWidget* parent = nullptr);

    QTextBrowser& browser() { return *m_browser; }
    // The page shown; empty when it was not found.
    const QString& pagePath() const { return m_pagePath; }

private:
    QTextBrowser* m_browser;
    QString m_pagePath;
};

} // namespace parlox::app
