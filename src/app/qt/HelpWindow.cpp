/*
 * Opens the help page from the first data folder that has it in a QTextBrowser filling the window.
 * If the page is missing, it lists the folders it searched instead.
 */
#include "app/qt/HelpWindow.h"

#include <QDir>
#include <QUrl>
#include <QVBoxLayout>

namespace parlox::app {

// Qt::Window keeps the widget a top-level window even when it has a parent.
HelpWindow::HelpWindow(QWidget* parent, const QStringList& folders)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)),
      m_pagePath(platform::findDataFile(PageName, folders)) {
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
    // The text is the notice, a blank line, "It was looked for in:", then one indented line per
    // folder in native separators.
    QString message = QStringLiteral("%1\n\n%2\n").arg(PageMissing, LookedIn);
    for (const QString& folder : folders)
        message += QStringLiteral("  %1\n").arg(QDir::toNativeSeparators(folder));
    m_browser->setPlainText(message);
}

HelpWindow* HelpWindow::open(QWidget* parent) {
    auto* window = new HelpWindow(parent);
    // With WA_DeleteOnClose, closing frees the window; raise and activateWindow bring it to the
    // front even when it opens behind another window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace parlox::app
