#include "platform/qt/QtWindowFrame.h"

#include "platform/qt/QtChildWindow.h"
#include "platform/qt/ShownText.h"
#include "platform/qt/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace parlox::platform {

QtWindowFrame::QtWindowFrame(QWidget* window)
    : m_window(window), m_caption(window->windowTitle().toStdString()) {
    m_window->installEventFilter(this);
}

void QtWindowFrame::setCaption(const std::string& caption) {
    m_caption = caption;
    if (m_window)
        m_window->setWindowTitle(shownText(caption));
}

TwipsRect QtWindowFrame::geometry() const {
    return m_window ? toTwips(m_window->geometry()) : TwipsRect{};
}

void QtWindowFrame::setGeometry(const TwipsRect& rect) {
    if (m_window)
        m_window->setGeometry(toPixels(rect));
}

TwipsRect QtWindowFrame::childArea() const {
    if (!m_window)
        return {};
    QSize size = m_window->size();
    if (auto* main = qobject_cast<QMainWindow*>(m_window.data()))
        if (auto* area = qobject_cast<QMdiArea*>(main->centralWidget()))
            size = area->viewport()->size();
    return toTwips(QRect(QPoint(0, 0), size));
}

ShowState QtWindowFrame::showState() const {
    if (!m_window)
        return ShowState::Normal;
    if (m_window->isMinimized())
        return ShowState::Minimized;
    if (m_window->isMaximized())
        return ShowState::Maximized;
    return ShowState::Normal;
}

void QtWindowFrame::setShowState(ShowState state) {
    if (!m_window)
        return;
    // Qt shows a window whose state changes; a hidden window stays hidden here.
    const bool hidden = m_window->isHidden();
    switch (state) {
    case ShowState::Minimized:
        m_window->showMinimized();
        break;
    case ShowState::Maximized:
        m_window->showMaximized();
        break;
    case ShowState::Normal:
        m_window->showNormal();
        break;
    }
    if (hidden && m_window)
        m_window->hide();
}

bool QtWindowFrame::insideMainWindow() const {
    return qobject_cast<QMdiSubWindow*>(m_window.data()) != nullptr;
}

void QtWindowFrame::bringToFront() {
    if (!m_window)
        return;
    if (auto* child = qobject_cast<QMdiSubWindow*>(m_window.data())) {
        if (QMdiArea* area = child->mdiArea(); area && child->isVisible()) {
            area->setActiveSubWindow(child);
            return;
        }
    }
    m_window->raise();
    // A free window is brought to the user: it takes the keyboard as well.
    if (m_window->isWindow() && m_window->isVisible())
        m_window->activateWindow();
}

void QtWindowFrame::showInBackground() {
    if (!m_window)
        return;
    if (auto* child = dynamic_cast<QtChildWindow*>(m_window.data())) {
        child->showWithoutActivating();
        return;
    }
    // A window manager puts a window that does not take the keyboard below the active one: it
    // is raised to be seen.
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    m_window->show();
    m_window->raise();
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void QtWindowFrame::requestAttention() {
    if (m_window)
        QApplication::alert(m_window->window());
}

bool QtWindowFrame::visible() const {
    return m_window && m_window->isVisible();
}

void QtWindowFrame::show() {
    if (m_window)
        m_window->show();
}

void QtWindowFrame::hide() {
    if (m_window)
        m_window->hide();
}

void QtWindowFrame::setClosable(bool closable) {
    m_closable = closable;
    if (!m_window)
        return;
    // The close button goes only when the window names the buttons it keeps.
    Qt::WindowFlags flags = m_window->windowFlags() | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint;
    flags.setFlag(Qt::WindowCloseButtonHint, closable);
    flags.setFlag(Qt::WindowSystemMenuHint, closable);
    m_window->setWindowFlags(flags);
    if (auto* child = qobject_cast<QMdiSubWindow*>(m_window.data())) {
        // The child's own menu offers Close too (last entry, after a separator).
        if (QMenu* menu = child->systemMenu()) {
            QList<QAction*> actions = menu->actions();
            for (qsizetype i = actions.size() - 1; i >= 0 && i >= actions.size() - 2; --i)
                actions[i]->setVisible(closable);
        }
    }
    if (m_window->isVisible())
        m_window->show(); // changing window flags hides a window
    m_window->update();   // the title bar is drawn by the window itself
}

bool QtWindowFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Close && !m_closable) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace parlox::platform
