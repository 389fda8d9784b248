/*
 * Holds the view, input line and colour box shared by channel and private windows, and relays the
 * MDI child window's events to a ConversationWindow. attachTo() stores the window and the child,
 * hands the colour box to the window as its colour choice, and starts filtering the child and
 * following its state. detach() takes the colour choice back and clears the input's key callbacks.
 * Activation changes, and some resizes through resizedLater(), are delivered on a queued call.
 * Each queued call checks m_window again, since the widget may have been detached by then.
 */
#include "conversation/qt/ConversationWindowWidget.h"

#include "conversation/qt/EmoticonPictures.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace parlox::conversation {

ConversationWindowWidget::ConversationWindowWidget(QWidget* parent)
    : QWidget(parent), m_view(new platform::QtRichTextView(this)),
      m_input(new platform::QtInputLine(this)), m_colorBox(new ColorBox(this)) {
    m_view->setPictureSource(emoticonPicture);

    m_input->setFrame(false);
    QPalette inputPalette = m_input->palette();
    inputPalette.setColor(QPalette::Base, Qt::white);
    inputPalette.setColor(QPalette::Text, Qt::black);
    m_input->setPalette(inputPalette);
    // The colour box lies over the end of the input line.
    m_colorBox->raise();

    // The viewport is filtered here on behalf of subclasses: ChannelWindowWidget's filter handles
    // its mouse releases and context menu.
    m_view->viewport()->installEventFilter(this);
    m_view->setFocusAfterSearch(m_input);
}

void ConversationWindowWidget::attachTo(ConversationWindow& window, QMdiSubWindow* subWindow) {
    m_window = &window;
    m_subWindow = subWindow;
    window.setColorChoice(m_colorBox);
    // Without a child window there is nothing to filter or follow, so only the colour choice is
    // connected.
    if (!subWindow)
        return;
    subWindow->installEventFilter(this);
    // The child window's state says when it is minimised, maximised and activated; listening to
    // it (not to the MDI area) costs each window the same however many there are.
    connect(subWindow, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates after) {
                subWindowStateChanged(before, after);
            });
}

void ConversationWindowWidget::detach() {
    if (m_window)
        m_window->setColorChoice(nullptr);
    // Clearing the key callbacks stops input keys from reaching a window that is going away.
    m_input->setOnKeyPress({});
    m_input->setOnKeyRelease({});
    m_window = nullptr;
}

void ConversationWindowWidget::subWindowStateChanged(Qt::WindowStates before,
                                                     Qt::WindowStates after) {
    if (!m_window)
        return;
    // Only a change of the active flag schedules a call. The queued lambda asks the MDI area which
    // child is active at that later moment rather than trusting `after`. It does nothing if the
    // widget was detached or the child has left its area.
    if ((before & Qt::WindowActive) != (after & Qt::WindowActive))
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_window && m_subWindow->mdiArea())
                    activationChanged(m_subWindow->mdiArea()->activeSubWindow() == m_subWindow);
            },
            Qt::QueuedConnection);
    // A change of the active flag alone never reaches showStateChanged().
    constexpr Qt::WindowStates shown = Qt::WindowMinimized | Qt::WindowMaximized;
    if ((before & shown) != (after & shown))
        showStateChanged(before, after);
}

void ConversationWindowWidget::resizedLater() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_window)
                m_window->resized();
        },
        Qt::QueuedConnection);
}

void ConversationWindowWidget::activationChanged(bool active) {
    if (!m_window)
        return;
    if (active)
        m_window->activated();
    else
        m_window->deactivated();
}

bool ConversationWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    // Resizes of a minimised child are skipped here; showStateChanged() reports them once the
    // minimise is complete.
    if (m_window && watched == m_subWindow && event->type() == QEvent::Resize &&
        !m_subWindow->isMinimized())
        m_window->resized();
    return QWidget::eventFilter(watched, event);
}

// The window hears closeRequested() and then closed(), in that order, and the close is accepted in
// every case.
void ConversationWindowWidget::closeEvent(QCloseEvent* event) {
    if (m_window) {
        m_window->closeRequested();
        m_window->closed();
    }
    event->accept();
}

} // namespace parlox::conversation
