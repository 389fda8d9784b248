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

bool isPointerActivity(QEvent::Type type) {
    return type == QEvent::MouseMove || type == QEvent::MouseButtonPress;
}

} // namespace

PrivateWindowWidget::PrivateWindowWidget(QWidget* parent)
    : QWidget(parent), m_view(new platform::QtRichTextView(this)),
      m_input(new platform::QtInputLine(this)), m_colorBox(new ColorBox(this)) {
    m_view->setPictureSource(emoticonPicture);
    setWindowTitle("Private Chat");
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(background);

    m_input->setFrame(false);
    QPalette inputPalette = m_input->palette();
    inputPalette.setColor(QPalette::Base, Qt::white);
    inputPalette.setColor(QPalette::Text, Qt::black);
    m_input->setPalette(inputPalette);
    m_colorBox->raise();

    // Pointer movement is seen without a button held down.
    setMouseTracking(true);
    m_view->viewport()->setMouseTracking(true);
    m_input->setMouseTracking(true);
    for (QObject* watched : {static_cast<QObject*>(m_view->viewport()),
                             static_cast<QObject*>(m_input), static_cast<QObject*>(this)})
        watched->installEventFilter(this);
    m_view->installEventFilter(this);
    m_view->setFocusAfterSearch(m_input);
    place(PrivateWindow::designLayout());
}

void PrivateWindowWidget::attach(PrivateWindow& window, QMdiSubWindow* subWindow) {
    m_window = &window;
    m_subWindow = subWindow;
    window.setPlacement(this);
    window.setColorChoice(m_colorBox);
    m_input->setOnFocusIn([this] {
        if (m_window)
            m_window->inputFocused();
    });
    if (!subWindow)
        return;
    subWindow->installEventFilter(this);
    connect(subWindow, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates after) {
                if (!m_window)
                    return;
                if ((before & Qt::WindowActive) != (after & Qt::WindowActive))
                    // After the event that activated the window: a new window is shown (and so
                    // activated) before its panel is added.
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            if (m_window && m_subWindow && m_subWindow->mdiArea())
                                activationChanged(m_subWindow->mdiArea()->activeSubWindow() ==
                                                  m_subWindow);
                        },
                        Qt::QueuedConnection);
                if ((before & Qt::WindowMinimized) != (after & Qt::WindowMinimized) &&
                    (after & Qt::WindowMinimized))
                    // showMinimized() shows the window after changing its state: the window is
                    // hidden once that is done.
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            if (m_window)
                                m_window->resized();
                        },
                        Qt::QueuedConnection);
            });
}

void PrivateWindowWidget::activationChanged(bool active) {
    if (!m_window)
        return;
    if (active)
        m_window->activated();
    else
        m_window->deactivated();
}

void PrivateWindowWidget::detach() {
    if (m_window) {
        m_window->setPlacement(nullptr);
        m_window->setColorChoice(nullptr);
    }
    m_input->setOnKeyPress({});
    m_input->setOnKeyRelease({});
    m_input->setOnFocusIn({});
    m_onClosed = nullptr;
    m_window = nullptr;
}

PrivateWindow::Layout PrivateWindowWidget::placement() const {
    return {toTwips(m_view->geometry()), toTwips(m_input->geometry()),
            toTwips(m_colorBox->geometry())};
}

void PrivateWindowWidget::place(const PrivateWindow::Layout& layout) {
    m_view->setGeometry(toPixels(layout.view));
    m_input->setGeometry(toPixels(layout.input));
    m_colorBox->setGeometry(toPixels(layout.colorBox));
}

void PrivateWindowWidget::popupMenu() {
    if (!m_window)
        return;
    QMenu menu(this);
    const auto entry = [&](const char* text, PrivateWindow::MenuCommand command) {
        QAction* action = menu.addAction(QString::fromLatin1(text));
        action->setEnabled(m_window->menuCommandEnabled(command));
        action->setData(static_cast<int>(command));
    };
    entry(SendFileEntry, PrivateWindow::MenuCommand::SendFile);
    menu.addSeparator();
    entry(IgnoreEntry, PrivateWindow::MenuCommand::Ignore);
    menu.addSeparator();
    entry(SaveTextEntry, PrivateWindow::MenuCommand::SaveText);
    QPointer<PrivateWindowWidget> alive(this);
    QAction* chosen = menu.exec(QCursor::pos());
    if (alive && chosen && m_window)
        m_window->menuCommand(static_cast<PrivateWindow::MenuCommand>(chosen->data().toInt()));
}

bool PrivateWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    if (!m_window)
        return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (watched == m_subWindow) {
        if (type == QEvent::Resize && !m_subWindow->isMinimized())
            m_window->resized();
        return QWidget::eventFilter(watched, event);
    }
    // Every key pressed in the input line counts too, characters as well as the window's keys.
    if (isPointerActivity(type) || (type == QEvent::KeyPress && watched == m_input))
        m_window->userAttends();
    if (type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
        (watched == m_view->viewport() || watched == m_input)) {
        popupMenu();
        return true;
    }
    if (type == QEvent::ContextMenu &&
        (watched == m_input || watched == m_view->viewport() || watched == m_view))
        return true; // the window's own menu comes on the button's release
    if (type == QEvent::KeyPress && watched == m_view) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_E && (key->modifiers() & Qt::ControlModifier)) {
            m_window->emoticonKey();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PrivateWindowWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (!m_window || m_subWindow || !isWindow())
        return;
    if (event->type() == QEvent::ActivationChange)
        activationChanged(isActiveWindow());
    else if (event->type() == QEvent::WindowStateChange)
        m_window->resized();
}

void PrivateWindowWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_window && !m_subWindow && isWindow())
        m_window->resized();
}

void PrivateWindowWidget::mousePressEvent(QMouseEvent* event) {
    // A free window is moved by its background as by its title bar; a press that a control
    // passed on (the view ignores the right button) is not on the background.
    if (isWindow() && windowHandle() && !childAt(event->position().toPoint()))
        windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

void PrivateWindowWidget::closeEvent(QCloseEvent* event) {
    // The child window asks its widget first when it is closed; a free window is asked itself.
    if (m_window) {
        m_window->closeRequested();
        m_window->closed();
    }
    event->accept();
    if (m_onClosed && !m_subWindow)
        m_onClosed();
}

} // namespace parlox::conversation
