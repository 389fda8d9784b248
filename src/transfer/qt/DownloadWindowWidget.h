#pragma once

#include "transfer/DownloadView.h"
#include "transfer/DownloadWindow.h"
#include "transfer/qt/TransferWindowWidget.h"

class QPushButton;
class QToolButton;

namespace parlox::transfer {

// The download window ("frmDCCFILE"): its file frame, progress bar, "Info:" frame and buttons,
// forwarding clicks, closing and the loss of focus to the DownloadWindow it owns.
class DownloadWindowWidget : public TransferWindowWidget, public DownloadView {
public:
    DownloadWindowWidget(std::unique_ptr<platform::Socket> socket, platform::FileSystem& files,
                         TransferHost& host, std::filesystem::path downloads,
                         QWidget* parent = nullptr);

    DownloadWindow& logic() { return *m_logic; }

    QPushButton& closeButton() { return *m_close; }
    QPushButton& openFolderButton() { return *m_openFolder; }
    QToolButton& openFileButton() { return *m_openFile; }

    // DownloadView
    void ask(const std::string& question, std::function<void(bool yes)> answered) override;

private:
    QPushButton* m_close;      // cmdClose
    QPushButton* m_openFolder; // cmdGET
    QToolButton* m_openFile;   // Image1
    DownloadWindow* m_logic;
};

} // namespace parlox::transfer
