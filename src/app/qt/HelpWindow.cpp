#include "app/qt/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace parlox::app {

QStringList dataFolders() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList folders{programFolder,
                        QDir::cleanPath(programFolder + QLatin1Char('/') + PARLOX_DATA_FROM_BIN),
                        QDir::cleanPath(QStringLiteral(PARLOX_DATA_DIR))};
    for (const QString& shared :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir::cleanPath(shared + QStringLiteral("/parlox"));
    folders.removeDuplicates();
    return folders;
}

QString findDataFile(const QString& name, const QStringList& folders) {
    for (const QString& folder : folders) {
        const QFileInfo file(QDir(folder), name);
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}

HelpWindow::HelpWindow(QWidget* parent, const QStringList& folders)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)),
      m_pagePath(findDataFile(PageName, folders)) {
    setWindowTitle(Caption);
    m_browser->setObjectName("browser");
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(720, 640);

    if (!m_pagePath.isEmpty()) {
        // Loaded as a file, so the page's own anchors (the contents) lead within it.
        m_browser->setSource(QUrl::fromLocalFile(m_pagePath), QTextDocument::HtmlResource);
        return;
    }
    QString message = QStringLiteral("%1\n\n%2\n").arg(PageMissing, LookedIn);
    for (const QString& folder : folders)
        message += QStringLiteral("  %1\n").arg(QDir::toNativeSeparators(folder));
    m_browser->setPlainText(message);
}

HelpWindow* HelpWindow::open(QWidget* parent) {
    auto* window = new HelpWindow(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace parlox::app
