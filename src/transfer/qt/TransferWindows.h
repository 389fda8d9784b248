#pragma once

#include "platform/FileSystem.h"
#include "platform/Socket.h"
#include "platform/Timer.h"
#include "transfer/TransferHost.h"

#include <QStyle>

#include <filesystem>

class QFileDialog;
class QMdiArea;
class QWidget;

namespace parlox::transfer {

class TransferWindowWidget;

// The program's side of the file transfers: download windows as child windows of the main
// window's area (a fixed border, no minimise or maximise box; deleted once closed, which ends
// their transfer), sending windows likewise (with a minimise box), offer prompts as windows of
// their own owned by the main window that do not take the keyboard, messages that do not wait, the
// Send command's input box and open-file dialog, and the desktop opening folders and files.
class TransferWindows : public TransferHost {
public:
    TransferWindows(QMdiArea& area, QWidget& owner, platform::SocketFactory& sockets,
                    platform::TimerFactory& timers, platform::FileSystem& files,
                    std::filesystem::path downloads);

    // Where received files go: the "downloads" folder beside the program in a build folder
    // (the server list lies beside the program), else "Parlox" in the user's downloads folder
    // (an installed program's folder is not the user's).
    static std::filesystem::path defaultDownloadsFolder();

    // The Send command's open-file dialog over `owner`, not shown yet: Qt's own dialog, titled,
    // with the four filters (the first selected) and starting in the user's home folder.
    static QFileDialog* makeSendDialog(const std::string& title, QWidget* owner);

    DownloadWindow& createDownloadWindow() override;
    SendWindow& createSendWindow(SendTable& table) override;
    void showOfferPrompt(const OfferPrompt& prompt,
                         std::function<void(bool yes)> answered) override;
    void tell(const std::string& text) override;
    void warn(const std::string& text) override;
    std::optional<std::string> askText(const std::string& prompt,
                                       const std::string& title) override;
    std::optional<std::filesystem::path> chooseFileToSend(const std::string& title) override;
    void openInDesktop(const std::filesystem::path& path) override;
    // The toolbar's "folder": the downloads folder, made when missing, opened in the desktop's
    // file manager.
    void openDownloadsFolder();
    const std::filesystem::path& downloads() const { return m_downloads; }

private:
    // Puts a transfer window into a new child window of the area, hidden: a fixed border with a
    // close box, `buttons` beside it and the style's picture `icon`; the child window is deleted
    // once closed.
    void addChildWindow(TransferWindowWidget& widget, Qt::WindowFlags buttons,
                        QStyle::StandardPixmap icon);
    void showMessage(const std::string& text, int icon);

    QMdiArea& m_area;
    QWidget& m_owner;
    platform::SocketFactory& m_sockets;
    platform::TimerFactory& m_timers; // the offer prompts' moment without keys
    platform::FileSystem& m_files;
    std::filesystem::path m_downloads;
};

} // namespace parlox::transfer
