#pragma once

#include "platform/qt/QtWindowFrame.h"
#include "transfer/SendView.h"
#include "transfer/SendWindow.h"

#include <QWidget>

#include <map>
#include <memory>

class QLabel;
class QMdiSubWindow;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace parlox::transfer {

// The sending window ("frmnet"): its status line, progress bar, fold pictures, "Info:" frame and
// OK and Cancel, forwarding clicks, closing and the loss of focus to the SendWindow it owns.
// Placed in an MDI child window by the program (placeIn), or a window of its own.
class SendWindowWidget : public QWidget, public SendView {
public:
    SendWindowWidget(std::unique_ptr<platform::Socket> socket, platform::FileSystem& files,
                     SendTable& table, QWidget* parent = nullptr);
    ~SendWindowWidget() override;

    SendWindow& logic() { return *m_logic; }
    // The window that frames this one from now on (its MDI child window).
    void placeIn(QMdiSubWindow* window);

    QLabel& label(Text which) { return *m_labels.at(which); }
    QProgressBar& progressBar() { return *m_progress; }
    QPushButton& okButton() { return *m_ok; }
    QPushButton& cancelButton() { return *m_cancel; }
    QToolButton& unfoldButton() { return *m_unfold; }
    QToolButton& foldButton() { return *m_fold; }

    // SendView
    void setText(Text which, const std::string& text) override;
    void setProgress(std::uint64_t value, std::uint64_t maximum) override;
    void setFinished(bool finished) override;
    platform::WindowFrame& frame() override { return *m_frame; }
    void close() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_content; // every control, at least as high as they need
    std::map<Text, QLabel*> m_labels;
    QProgressBar* m_progress; // Progress
    QPushButton* m_ok;        // cmdok
    QPushButton* m_cancel;    // cmdcancel
    QToolButton* m_unfold;    // Picture1
    QToolButton* m_fold;      // Picture2
    std::unique_ptr<platform::QtWindowFrame> m_frame;
    std::unique_ptr<SendWindow> m_logic;
};

} // namespace parlox::transfer
