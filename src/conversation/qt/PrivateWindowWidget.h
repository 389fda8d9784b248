#pragma once

#include "conversation/PrivateWindow.h"
#include "conversation/qt/ConversationWindowWidget.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QMdiSubWindow;

namespace parlox::conversation {

// A private window's controls: the conversation view, and along the bottom the input line and
// the colour box. The window's behaviour (PrivateWindow) places them; this widget forwards the
// window's size changes, activation, closing, the pointer over the window and its pop-up menu
// to it; the input line hands its keys to the window itself. The widget is either the content
// of a child window of the main window or a free window of its own.
class PrivateWindowWidget : public ConversationWindowWidget, public PrivateWindow::Placement {
public:
    // The pop-up menu's entries, in their order.
    static constexpr const char* SendFileEntry = "Send a File";
    static constexpr const char* IgnoreEntry = "Ignore";
    static constexpr const char* SaveTextEntry = "Save text";

    explicit PrivateWindowWidget(QWidget* parent = nullptr);

    // Connects the widget to the window's behaviour: inside the given child window of the main
    // window, or, without one, as a free window.
    void attach(PrivateWindow& window, QMdiSubWindow* subWindow);
    void detach() override;
    // A free window says here when the user has closed it (it is hidden then).
    void setOnClosed(std::function<void()> closed) { m_onClosed = std::move(closed); }

    // Shows the pop-up menu at the pointer and runs the chosen command.
    void popupMenu();

    // PrivateWindow::Placement
    PrivateWindow::Layout placement() const override;
    void place(const PrivateWindow::Layout& layout) override;

protected:
    // Minimising is what reaches the window: other size changes come as resize events.
    void showStateChanged(Qt::WindowStates before, Qt::WindowStates after) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A free window's own activation, show state and size changes.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PrivateWindow* window() const {
        return static_cast<PrivateWindow*>(ConversationWindowWidget::window());
    }

    std::function<void()> m_onClosed;
};

} // namespace parlox::conversation
