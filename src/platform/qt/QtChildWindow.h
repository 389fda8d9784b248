#pragma once

#include <QMdiSubWindow>
#include <QPointer>

#include <functional>

namespace parlox::platform {

// A child window of the main window's MDI area that says when the user has closed it. Closing
// only hides it: whoever made it decides whether it goes.
//
// Showing an MDI child window activates it, and each activation visits every child window of
// the area (Qt redraws the title bar of each). A window shown here on its own becomes the active
// one once the event that showed it has been handled; of windows shown in a run (each within
// 100 ms of the one before) only the last is activated, once no other has been shown for 20 ms,
// so that opening many windows at once, even a slice at a time, costs each window the same. For the
// same reason every such window stays on top of those that do not (all of them are alike), and
// its window menu has neither "Stay on Top" nor shortcut keys of its own (see MainWindow).
class QtChildWindow : public QMdiSubWindow {
public:
    explicit QtChildWindow(QWidget* widget);

    // Called once the window has accepted a close and is hidden.
    void setOnClosed(std::function<void()> handler) { m_onClosed = std::move(handler); }

    void setVisible(bool visible) override;
    // Shows the window without making it the active one.
    void showWithoutActivating();
    // Gives the widget (inside the window) the keyboard focus: once the window has become the
    // active one when it was just shown, at once otherwise. Focusing a widget activates its
    // window, which would undo the waiting above; a window shown meanwhile takes the place of
    // this one, and the widget then gets no focus.
    void focusWhenActive(QWidget* widget);
    // Moves the window, keeping its size, so that as much of it as fits lies inside the area's
    // visible part: a window placed beside others does not stick out of the main window.
    void moveInsideArea();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Whether the window was shown and is still to become the active one.
    bool activationPending() const;
    // Activates the window of the area shown last, and focuses what waits for that.
    static void activateShownLast(QMdiArea& area);

    std::function<void()> m_onClosed;
    QPointer<QWidget> m_focusOnActivation;
};

} // namespace parlox::platform
