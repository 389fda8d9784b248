#pragma once

#include "platform/qt/QtWindowFrame.h"
#include "transfer/DownloadView.h"
#include "transfer/DownloadWindow.h"

#include <QWidget>

#include <map>
#include <memory>

class QLabel;
class QMdiSubWindow;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace parlox::transfer {

// The download window ("frmDCCFILE"): its labels, progress bar and buttons, forwarding clicks,
// closing and the loss of focus to the DownloadWindow it owns. Placed in an MDI child window by
// the program (placeIn), or a window of its own.
class DownloadWindowWidget : public QWidget, public DownloadView {
public:
    DownloadWindowWidget(std::unique_ptr<platform::Socket> socket, platform::FileSystem& files,
                         TransferHost& host, std::filesystem::path downloads,
                         QWidget* parent = nullptr);
    ~DownloadWindowWidget() override;

    DownloadWindow& logic() { return *m_logic; }
    // The window that frames this one from now on (its MDI child window).
    void placeIn(QMdiSubWindow* window);

    QLabel& label(Text which) { return *m_labels.at(which); }
    QProgressBar& progressBar() { return *m_progress; }
    QPushButton& closeButton() { return *m_close; }
    QPushButton& openFolderButton() { return *m_openFolder; }
    QToolButton& openFileButton() { return *m_openFile; }
    QToolButton& unfoldButton() { return *m_unfold; }
    QToolButton& foldButton() { return *m_fold; }

    // DownloadView
    void setText(Text which, const std::string& text) override;
    void setProgress(std::uint64_t value, std::uint64_t maximum) override;
    platform::WindowFrame& frame() override { return *m_frame; }
    void ask(const std::string& question, std::function<void(bool yes)> answered) override;
    void close() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_content; // every control, at least as high as they need
    std::map<Text, QLabel*> m_labels;
    QProgressBar* m_progress;
    QPushButton* m_close;      // cmdClose
    QPushButton* m_openFolder; // cmdGET
    QToolButton* m_openFile;   // Image1
    QToolButton* m_unfold;     // Picture1
    QToolButton* m_fold;       // Picture2
    std::unique_ptr<platform::QtWindowFrame> m_frame;
    std::unique_ptr<DownloadWindow> m_logic;
};

} // namespace parlox::transfer
