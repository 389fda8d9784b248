/*
 * Connects a private window's Qt controls to its PrivateWindow behaviour. The constructor sets the
 * grey background and pointer tracking and filters events of the widget, the input line and the
 * view; attach registers the widget as the window's Placement and wires input focus, and detach
 * undoes both. The filter reports activity, swaps the controls' context menus for popupMenu and
 * turns Ctrl+E in the view into the emoticon key. Size, activation and close changes reach the
 * window here only while the widget is a free window, not the content of a child window.
 */
#include "conversation/qt/PrivateWindowWidget.h"

#include "conversation/qt/EmoticonPictures.h"
#include "platform/qt/Twips.h"

#include <QCloseEvent>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

namespace parlox::conversation {

namespace {

using platform::toPixels;
using platform::toTwips;

// Only moves and presses count as the user attending; releases and other pointer events do not.
bool isPointerActivity(QEvent::Type type) {
    return type == QEvent::MouseMove || type == QEvent::MouseButtonPress;
}

} // namespace

PrivateWindowWidget::PrivateWindowWidget(QWidget* parent) : ConversationWindowWidget(parent) {
    setWindowTitle("Private Chat");
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(background);

    // Pointer movement is seen without a button held down.
    setMouseTracking(true);
    // The view's text area is its viewport, which needs its own tracking flag to report moves.
    view().viewport()->setMouseTracking(true);
    input().setMouseTracking(true);
    for (QObject* watched : {static_cast<QObject*>(&input()), static_cast<QObject*>(this)})
        watched->installEventFilter(this);
    view().installEventFilter(this);
    // Until a window is attached the controls take the design layout; placement reads them back in
    // twips.
    place(PrivateWindow::designLayout());
}

void PrivateWindowWidget::attach(PrivateWindow& window, QMdiSubWindow* subWindow) {
    window.setPlacement(this);
    // window() is checked when focus arrives, so focus before attach reaches nothing.
    input().setOnFocusIn([this] {
        if (this->window())
            this->window()->inputFocused();
    });
    attachTo(window, subWindow);
}

void PrivateWindowWidget::showStateChanged(Qt::WindowStates before, Qt::WindowStates after) {
    // Only the step into the minimised state is passed on, later through resizedLater; restoring
    // comes as a resize.
    if ((after & Qt::WindowMinimized) && !(before & Qt::WindowMinimized))
        resizedLater();
}

void PrivateWindowWidget::detach() {
    if (window())
        window()->setPlacement(nullptr);
    input().setOnFocusIn({});
    // Without this a detached widget could still report a close to its former owner.
    m_onClosed = nullptr;
    ConversationWindowWidget::detach();
}

PrivateWindow::Layout PrivateWindowWidget::placement() const {
    return {toTwips(view().geometry()), toTwips(input().geometry()),
            toTwips(colorBox().geometry())};
}

void PrivateWindowWidget::place(const PrivateWindow::Layout& layout) {
    view().setGeometry(toPixels(layout.view));
    input().setGeometry(toPixels(layout.input));
    colorBox().setGeometry(toPixels(layout.colorBox));
}

void PrivateWindowWidget::popupMenu() {
    if (!window())
        return;
    QMenu menu(this);
    const auto entry = [&](const char* text, PrivateWindow::MenuCommand command) {
        QAction* action = menu.addAction(QString::fromLatin1(text));
        action->setEnabled(window()->menuCommandEnabled(command));
        action->setData(static_cast<int>(command));
    };
    entry(SendFileEntry, PrivateWindow::MenuCommand::SendFile);
    menu.addSeparator();
    entry(IgnoreEntry, PrivateWindow::MenuCommand::Ignore);
    menu.addSeparator();
    entry(SaveTextEntry, PrivateWindow::MenuCommand::SaveText);
    // Over the text, the view's Copy and Copy link too; they act by themselves.
    view().addTextEntries(menu, QCursor::pos());
    // menu.exec runs a nested event loop in which the widget may be destroyed, which turns the
    // pointer null, or detached, which is why window() is checked again afterwards.
    QPointer<PrivateWindowWidget> alive(this);
    QAction* chosen = menu.exec(QCursor::pos());
    if (alive && chosen && chosen->data().isValid() && window())
        window()->menuCommand(static_cast<PrivateWindow::MenuCommand>(chosen->data().toInt()));
}

bool PrivateWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    PrivateWindow* window = this->window();
    // Events of the child window, and every event while no window is attached, go straight to the
    // base class.
    if (!window || watched == subWindow())
        return ConversationWindowWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    QObject* input = &this->input();
    QObject* view = &this->view();
    QObject* viewport = this->view().viewport();
    // Every key pressed in the input line counts too, characters as well as the window's keys.
    if (isPointerActivity(type) || (type == QEvent::KeyPress && watched == input))
        window->userAttends();
    // The menu opens on the right button's release over the text or the input line; returning true
    // keeps the control from acting on that release.
    if (type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
        (watched == viewport || watched == input)) {
        popupMenu();
        return true;
    }
    if (type == QEvent::ContextMenu && (watched == input || watched == viewport || watched == view))
        return true; // the window's own menu comes on the button's release
    // Ctrl+E while the view has the keys goes to the window as its emoticon key instead of to the
    // view.
    if (type == QEvent::KeyPress && watched == view) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_E && (key->modifiers() & Qt::ControlModifier)) {
            window->emoticonKey();
            return true;
        }
    }
    return ConversationWindowWidget::eventFilter(watched, event);
}

void PrivateWindowWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A widget inside a child window is not a window of its own, so only a free window passes its
    // activation and show state on.
    if (!window() || subWindow() || !isWindow())
        return;
    if (event->type() == QEvent::ActivationChange)
        activationChanged(isActiveWindow());
    else if (event->type() == QEvent::WindowStateChange)
        window()->resized();
}

void PrivateWindowWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (window() && !subWindow() && isWindow())
        window()->resized();
}

void PrivateWindowWidget::mousePressEvent(QMouseEvent* event) {
    // A free window is moved by its background as by its title bar; a press that a control
    // passed on (the view ignores the right button) is not on the background.
    if (isWindow() && windowHandle() && !childAt(event->position().toPoint()))
        windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

void PrivateWindowWidget::closeEvent(QCloseEvent* event) {
    // A free window is asked itself when it is closed, and says so once closed.
    ConversationWindowWidget::closeEvent(event);
    // Inside a child window the close is not reported here, even with a callback set.
    if (m_onClosed && !subWindow())
        m_onClosed();
}

} // namespace parlox::conversation
