#pragma once

#include "platform/qt/QtWindowFrame.h"
#include "transfer/TransferView.h"
#include "transfer/TransferWindow.h"

#include <QWidget>

#include <map>
#include <memory>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMdiSubWindow;
class QProgressBar;
class QToolButton;
class QVBoxLayout;

namespace parlox::transfer {

// What the download and sending windows' widgets share: the labels, the progress bar with the
// fold pictures, the "Info:" frame, the content that folding cuts, and closing, resizing and the
// loss of focus forwarded to the transfer the widget owns. Placed in an MDI child window by the
// program (placeIn), or a window of its own.
class TransferWindowWidget : public QWidget, public virtual TransferView {
public:
    ~TransferWindowWidget() override;

    // The window that frames this one from now on (its MDI child window).
    void placeIn(QMdiSubWindow* window);

    QLabel& label(Text which) { return *m_labels.at(which); }
    QProgressBar& progressBar() { return *m_progress; }
    QToolButton& unfoldButton() { return *m_unfold; }
    QToolButton& foldButton() { return *m_fold; }

    // TransferView
    void setText(Text which, const std::string& text) override;
    void setProgress(std::uint64_t value, std::uint64_t maximum) override;
    platform::WindowFrame& frame() override { return *m_frame; }
    void close() override;

protected:
    // `progressName`: the progress bar's object name.
    TransferWindowWidget(const char* progressName, QWidget* parent);

    // Takes the transfer the widget forwards to; it ends before the controls it writes to go.
    template <class Window> Window& own(std::unique_ptr<Window> transfer) {
        Window& window = *transfer;
        m_transfer = std::move(transfer);
        return window;
    }
    // A label for `which`, showing its text as it stands.
    QLabel* addLabel(Text which, const char* name);
    // The column of controls. Folding cuts the window below the progress bar: the controls keep
    // their size in a content widget that the window shows as much of as its height allows.
    QVBoxLayout& content() { return *m_layout; }
    // Adds the progress bar with the fold pictures, which are made now so that they come after
    // the window's own buttons in the focus order; more controls may follow in the row.
    QHBoxLayout& addProgressRow();
    // Adds the "Info:" frame: the nick, the address and the progress; more rows may follow.
    QGridLayout& addInfoFrame();

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_content; // every control, at least as high as they need
    QVBoxLayout* m_layout;
    std::map<Text, QLabel*> m_labels;
    QProgressBar* m_progress;
    QToolButton* m_unfold = nullptr; // Picture1
    QToolButton* m_fold = nullptr;   // Picture2
    std::unique_ptr<platform::QtWindowFrame> m_frame;
    std::unique_ptr<TransferWindow> m_transfer;
};

} // namespace parlox::transfer
