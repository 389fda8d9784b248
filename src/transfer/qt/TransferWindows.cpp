#include "transfer/qt/TransferWindows.h"

#include "platform/TextDecoding.h"
#include "platform/qt/QtChildWindow.h"
#include "transfer/TransferTexts.h"
#include "transfer/qt/DownloadWindowWidget.h"
#include "transfer/qt/OfferPromptDialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMdiArea>
#include <QMessageBox>
#include <QStyle>
#include <QUrl>

namespace parlox::transfer {

TransferWindows::TransferWindows(QMdiArea& area, QWidget& owner, platform::SocketFactory& sockets,
                                 platform::FileSystem& files, std::filesystem::path downloads)
    : m_area(area), m_owner(owner), m_sockets(sockets), m_files(files),
      m_downloads(std::move(downloads)) {}

std::filesystem::path TransferWindows::downloadsBesideProgram() {
    // The folder's name in the file system's own encoding, whatever its bytes.
    const QByteArray folder = QFile::encodeName(QCoreApplication::applicationDirPath());
    return std::filesystem::path(folder.toStdString()) / texts::DownloadsFolder;
}

DownloadWindow& TransferWindows::createDownloadWindow() {
    auto* widget = new DownloadWindowWidget(m_sockets.create(), m_files, *this, m_downloads);
    auto* child = new platform::QtChildWindow(widget);
    m_area.addSubWindow(child);
    child->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    child->setWindowIcon(widget->style()->standardIcon(QStyle::SP_ArrowDown));
    child->hide();
    widget->placeIn(child);
    // Deleted from the event loop, never while one of its own handlers runs; the transfer ends
    // with it.
    child->setOnClosed([child] { child->deleteLater(); });
    return widget->logic();
}

void TransferWindows::showOfferPrompt(const OfferPrompt& prompt, std::function<void()> yes) {
    auto* dialog = new OfferPromptDialog(prompt, std::move(yes), &m_owner);
    dialog->show();
}

void TransferWindows::tell(const std::string& text) {
    auto* box = new QMessageBox(QMessageBox::Information, m_owner.windowTitle(),
                                QString::fromStdString(platform::toDisplayUtf8(text)),
                                QMessageBox::Ok, &m_owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void TransferWindows::openInDesktop(const std::filesystem::path& path) {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path.string()))));
}

} // namespace parlox::transfer
