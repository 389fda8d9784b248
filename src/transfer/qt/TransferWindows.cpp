#include "transfer/qt/TransferWindows.h"

#include "platform/TextDecoding.h"
#include "platform/qt/QtChildWindow.h"
#include "transfer/TransferTexts.h"
#include "transfer/qt/DownloadWindowWidget.h"
#include "transfer/qt/OfferPromptDialog.h"
#include "transfer/qt/SendWindowWidget.h"
#include "transfer/qt/TransferWindowWidget.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>

#include <memory>

namespace parlox::transfer {

TransferWindows::TransferWindows(QMdiArea& area, QWidget& owner, platform::SocketFactory& sockets,
                                 platform::TimerFactory& timers, platform::FileSystem& files,
                                 std::filesystem::path downloads)
    : m_area(area), m_owner(owner), m_sockets(sockets), m_timers(timers), m_files(files),
      m_downloads(std::move(downloads)) {}

std::filesystem::path TransferWindows::defaultDownloadsFolder() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Folder names in the file system's own encoding, whatever their bytes. A build folder has
    // the server list beside the program; an installed program's folder (even one root can
    // write to) is not the place for downloads.
    if (QFileInfo::exists(programFolder + "/servers.ini"))
        return std::filesystem::path(QFile::encodeName(programFolder).toStdString()) /
               texts::DownloadsFolder;
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return std::filesystem::path(QFile::encodeName(downloads).toStdString()) / "Parlox";
}

DownloadWindow& TransferWindows::createDownloadWindow() {
    auto* widget = new DownloadWindowWidget(m_sockets.create(), m_files, *this, m_downloads);
    addChildWindow(*widget, Qt::WindowFlags(), QStyle::SP_ArrowDown);
    return widget->logic();
}

SendWindow& TransferWindows::createSendWindow(SendTable& table) {
    auto* widget = new SendWindowWidget(m_sockets.create(), m_files, table);
    addChildWindow(*widget, Qt::WindowMinimizeButtonHint, QStyle::SP_ArrowUp);
    return widget->logic();
}

void TransferWindows::addChildWindow(TransferWindowWidget& widget, Qt::WindowFlags buttons,
                                     QStyle::StandardPixmap icon) {
    auto* child = new platform::QtChildWindow(&widget);
    m_area.addSubWindow(child);
    child->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | buttons | Qt::WindowCloseButtonHint);
    child->setWindowIcon(widget.style()->standardIcon(icon));
    child->hide();
    widget.placeIn(child);
    // Deleted from the event loop, never while one of its own handlers runs; the transfer ends
    // with it.
    child->setOnClosed([child] { child->deleteLater(); });
}

QFileDialog* TransferWindows::makeSendDialog(const std::string& title, QWidget* owner) {
    QStringList filters;
    for (const auto& [name, patterns] : texts::SendFilters) {
        // Qt separates patterns by blanks. "*.*" means every file, as "*" does here: a name
        // need not hold a dot.
        QString list = QString::fromLatin1(patterns).replace(';', ' ');
        if (list == "*.*")
            list = "*";
        filters << QString::fromLatin1(name) + " (" + list + ")";
    }
    auto* dialog = new QFileDialog(owner, QString::fromStdString(platform::toDisplayUtf8(title)),
                                   QDir::homePath());
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.front());
    return dialog;
}

std::optional<std::filesystem::path> TransferWindows::chooseFileToSend(const std::string& title) {
    std::unique_ptr<QFileDialog> dialog(makeSendDialog(title, &m_owner));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    // The path in the file system's own encoding, whatever its bytes.
    return std::filesystem::path(QFile::encodeName(dialog->selectedFiles().front()).toStdString());
}

std::optional<std::string> TransferWindows::askText(const std::string& prompt,
                                                    const std::string& title) {
    bool ok = false;
    const QString text = QInputDialog::getText(
        &m_owner, QString::fromStdString(platform::toDisplayUtf8(title)),
        QString::fromStdString(platform::toDisplayUtf8(prompt)), QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text.toStdString();
}

void TransferWindows::showOfferPrompt(const OfferPrompt& prompt,
                                      std::function<void(bool yes)> answered) {
    auto* dialog = new OfferPromptDialog(prompt, std::move(answered), m_timers.create(), &m_owner);
    dialog->show();
    // It comes without taking the keyboard, so the window manager would leave it beneath the
    // window in front.
    dialog->raise();
}

void TransferWindows::tell(const std::string& text) {
    showMessage(text, QMessageBox::Information);
}

void TransferWindows::warn(const std::string& text) {
    showMessage(text, QMessageBox::Critical);
}

void TransferWindows::showMessage(const std::string& text, int icon) {
    auto* box = new QMessageBox(static_cast<QMessageBox::Icon>(icon), m_owner.windowTitle(),
                                QString::fromStdString(platform::toDisplayUtf8(text)),
                                QMessageBox::Ok, &m_owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void TransferWindows::openDownloadsFolder() {
    if (!m_files.makeFolder(m_downloads)) {
        tell("The downloads folder cannot be made: " + m_downloads.string());
        return;
    }
    openInDesktop(m_downloads);
}

void TransferWindows::openInDesktop(const std::filesystem::path& path) {
    // Without a file manager or viewer set up on the desktop nothing would show: say where it is.
    if (!QDesktopServices::openUrl(
            QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path.string())))))
        tell(texts::NothingOpens + path.string());
}

} // namespace parlox::transfer
