#pragma once

#include "platform/qt/DataFiles.h"

#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QWidget>

namespace parlox::app {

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
    explicit HelpWindow(QWidget* parent = nullptr, const QStringList& folders = platform::dataFolders());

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
