#include "platform/qt/QtChildWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace parlox::platform {

namespace {

// The area's property naming the child window shown last, which is to become active.
constexpr const char* ToActivate = "parloxChildToActivate";
// The area's timer that activates the window shown last.
constexpr const char* ActivationTimer = "parloxActivationTimer";
// When the area last showed a window, in milliseconds of the steady clock.
constexpr const char* LastShown = "parloxLastShown";
// Activating a child window makes the area visit every window (each redraws its title bar).
// A window shown on its own is activated as soon as the event that showed it has been handled,
// so what the user types next reaches it; windows shown in a run (a bouncer's thousand JOINs,
// handled a slice at a time), each within RunGapMs of the one before, are activated once, the
// last of them, when no other has been shown for ActivationDelayMs.
constexpr int ActivationDelayMs = 20;
constexpr qint64 RunGapMs = 100;

qint64 steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The window of the area to be activated; none when it went meanwhile.
QObject* toActivate(const QMdiArea& area) {
    return area.property(ToActivate).value<QPointer<QObject>>().data();
}

} // namespace

QtChildWindow::QtChildWindow(QWidget* widget) {
    setWidget(widget);
    // Qt gives every child window's Close entry the keys Ctrl+F4 and Ctrl+W. Each shortcut is
    // an entry in one list for the whole application that is searched from its end, so with
    // many windows each new one cost more; the main window closes the active child window on
    // those keys instead.
    for (QAction* action : actions())
        action->setShortcuts({});
    // Raising a child window that does not stay on top makes the MDI area look through all its
    // windows for those that do, at a cost that grows with the square of their number. Every
    // child window here stays on top, so all are alike and a raise touches only the window
    // raised. The window menu's "Stay on Top" goes: turned off, it would put its window behind
    // all the others for good.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    if (QMenu* menu = systemMenu())
        for (QAction* action : menu->actions())
            if (action->isCheckable())
                menu->removeAction(action);
}

void QtChildWindow::setVisible(bool visible) {
    QMdiArea* area = mdiArea();
    if (!visible || !isHidden() || !area || !isEnabled()) {
        QMdiSubWindow::setVisible(visible);
        return;
    }
    // A disabled child window is not activated when it is shown.
    setEnabled(false);
    QMdiSubWindow::setVisible(true);
    setEnabled(true);
    area->setProperty(ToActivate, QVariant::fromValue(QPointer<QObject>(this)));
    auto* timer = area->findChild<QTimer*>(ActivationTimer, Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(area);
        timer->setObjectName(ActivationTimer);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, area, [area] { activateShownLast(*area); });
    }
    const qint64 now = steadyMilliseconds();
    const QVariant last = area->property(LastShown);
    const bool inRun = last.isValid() && now - last.toLongLong() < RunGapMs;
    area->setProperty(LastShown, now);
    timer->start(inRun ? ActivationDelayMs : 0);
}

void QtChildWindow::activateShownLast(QMdiArea& area) {
    auto* window = dynamic_cast<QtChildWindow*>(toActivate(area));
    area.setProperty(ToActivate, QVariant());
    if (!window)
        return;
    QPointer<QWidget> focus = std::exchange(window->m_focusOnActivation, nullptr);
    if (!window->isVisible())
        return;
    area.setActiveSubWindow(window);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

bool QtChildWindow::activationPending() const {
    QMdiArea* area = mdiArea();
    return area && toActivate(*area) == this;
}

void QtChildWindow::focusWhenActive(QWidget* widget) {
    if (activationPending())
        m_focusOnActivation = widget;
    else
        widget->setFocus(Qt::OtherFocusReason);
}

void QtChildWindow::showWithoutActivating() {
    if (!isHidden())
        return;
    // A disabled child window is not activated when it is shown.
    const bool enabled = isEnabled();
    setEnabled(false);
    QMdiSubWindow::setVisible(true);
    setEnabled(enabled);
}

void QtChildWindow::closeEvent(QCloseEvent* event) {
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Qt closes (and so hides) the contents with the window; a window that is only hidden
    // keeps its contents ready for when it is shown again.
    if (QWidget* contents = widget())
        contents->setVisible(true);
    if (m_onClosed)
        m_onClosed();
}

void QtChildWindow::moveInsideArea() {
    QMdiArea* area = mdiArea();
    if (!area)
        return;
    const QRect visible = area->viewport()->rect();
    QRect place = geometry();
    place.moveRight(std::min(place.right(), visible.right()));
    place.moveBottom(std::min(place.bottom(), visible.bottom()));
    place.moveLeft(std::max(place.left(), visible.left()));
    place.moveTop(std::max(place.top(), visible.top()));
    move(place.topLeft());
}

} // namespace parlox::platform
