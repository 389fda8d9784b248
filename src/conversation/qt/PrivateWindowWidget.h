#pragma once

#include "conversation/PrivateWindow.h"
#include "conversation/qt/ColorBox.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtRichTextView.h"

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
class PrivateWindowWidget : public QWidget, public PrivateWindow::Placement {
public:
    // The pop-up menu's entries, in their order.
    static constexpr const char* SendFileEntry = "Send a File";
    static constexpr const char* IgnoreEntry = "Ignore";
    static constexpr const char* SaveTextEntry = "Save text";

    explicit PrivateWindowWidget(QWidget* parent = nullptr);

    platform::QtRichTextView& view() { return *m_view; }
    platform::QtInputLine& input() { return *m_input; }
    ColorBox& colorBox() { return *m_colorBox; }

    // Connects the widget to the window's behaviour: inside the given child window of the main
    // window, or, without one, as a free window.
    void attach(PrivateWindow& window, QMdiSubWindow* subWindow);
    // Forwards nothing more (the behaviour is about to go).
    void detach();
    // A free window says here when the user has closed it (it is hidden then).
    void setOnClosed(std::function<void()> closed) { m_onClosed = std::move(closed); }

    // Shows the pop-up menu at the pointer and runs the chosen command.
    void popupMenu();

    // PrivateWindow::Placement
    PrivateWindow::Layout placement() const override;
    void place(const PrivateWindow::Layout& layout) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void activationChanged(bool active);

    platform::QtRichTextView* m_view;
    platform::QtInputLine* m_input;
    ColorBox* m_colorBox;
    PrivateWindow* m_window = nullptr;
    QMdiSubWindow* m_subWindow = nullptr; // the parent (it outlives this widget), if any
    std::function<void()> m_onClosed;
};

} // namespace parlox::conversation
