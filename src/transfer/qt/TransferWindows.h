#pragma once

#include "platform/FileSystem.h"
#include "platform/Socket.h"
#include "transfer/TransferHost.h"

#include <filesystem>

class QMdiArea;
class QWidget;

namespace parlox::transfer {

// The program's side of the file transfers: download windows as child windows of the main
// window's area (a fixed border, no minimise or maximise box; deleted once closed, which ends
// their transfer), offer prompts as windows of their own owned by the main window, messages that
// do not wait, and the desktop opening folders and files.
class TransferWindows : public TransferHost {
public:
    TransferWindows(QMdiArea& area, QWidget& owner, platform::SocketFactory& sockets,
                    platform::FileSystem& files, std::filesystem::path downloads);

    // The "downloads" folder beside the program, where received files go.
    static std::filesystem::path downloadsBesideProgram();

    DownloadWindow& createDownloadWindow() override;
    void showOfferPrompt(const OfferPrompt& prompt, std::function<void()> yes) override;
    void tell(const std::string& text) override;
    void openInDesktop(const std::filesystem::path& path) override;

private:
    QMdiArea& m_area;
    QWidget& m_owner;
    platform::SocketFactory& m_sockets;
    platform::FileSystem& m_files;
    std::filesystem::path m_downloads;
};

} // namespace parlox::transfer
