#include "conversation/qt/ChannelWindowWidget.h"

#include "conversation/qt/EmoticonPictures.h"
#include "conversation/qt/NickListIcons.h"
#include "platform/qt/MadeOnce.h"
#include "platform/qt/Twips.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include <optional>

namespace parlox::conversation {

namespace {

using platform::toPixels;
using platform::toTwips;

QLabel* buttonLabel(const QString& text, QWidget* parent, bool bold, bool underline,
                    QColor colour) {
    auto* label = new QLabel(text, parent);
    QFont font("Arial");
    font.setPointSize(12);
    font.setBold(bold);
    font.setUnderline(underline);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

std::optional<platform::MouseButton> mouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return platform::MouseButton::Left;
    case Qt::RightButton:
        return platform::MouseButton::Right;
    case Qt::MiddleButton:
        return platform::MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

} // namespace

ChannelWindowWidget::ChannelWindowWidget(QWidget* parent)
    : QWidget(parent), m_buttonFrame(new QWidget(this)), m_view(new platform::QtRichTextView(this)),
      m_nickList(new platform::QtListView(this)), m_input(new platform::QtInputLine(this)),
      m_colorBox(new ColorBox(this)),
      m_bold(buttonLabel("B", m_buttonFrame, true, false, Qt::black)),
      m_underline(buttonLabel("U", m_buttonFrame, false, true, Qt::black)),
      m_action(buttonLabel("A", m_buttonFrame, false, false, QColor(255, 0, 255))),
      m_emoticon(new QLabel(m_buttonFrame)) {
    m_view->setPictureSource(emoticonPicture);
    // The button frame lies under the bottom row; the input line and colour box sit over it.
    m_buttonFrame->lower();
    m_input->raise();
    m_colorBox->raise();

    m_nickList->setHeader("Users");
    m_nickList->setIcons(platform::madeOnce([] { return nickListIcons(); }));
    m_nickList->setIconSize(QSize(16, 16));

    m_input->setFrame(false);
    QPalette inputPalette = m_input->palette();
    inputPalette.setColor(QPalette::Base, Qt::white);
    inputPalette.setColor(QPalette::Text, Qt::black);
    m_input->setPalette(inputPalette);

    m_emoticon->setPixmap(
        platform::madeOnce([] { return QPixmap::fromImage(emoticonPicture(1)); }));
    m_emoticon->setCursor(Qt::PointingHandCursor);

    m_view->setFocusAfterSearch(m_input);
    m_view->viewport()->installEventFilter(this);
    m_nickList->viewport()->installEventFilter(this);
    for (QLabel* button : {m_bold, m_underline, m_action, m_emoticon})
        button->installEventFilter(this);
    place(ChannelWindow::designLayout());
}

void ChannelWindowWidget::attach(ChannelWindow& window, QMdiSubWindow& subWindow) {
    m_window = &window;
    m_subWindow = &subWindow;
    window.setPlacement(this);
    window.setColorChoice(m_colorBox);
    subWindow.installEventFilter(this);
    // The child window's state says when it is minimised, maximised and activated; listening to
    // it (not to the MDI area) costs each window the same however many there are.
    connect(&subWindow, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates after) {
                if (!m_window)
                    return;
                if (!(before & Qt::WindowActive) && (after & Qt::WindowActive))
                    // Handled after the event that activated the window: a new window is shown
                    // (and so activated) before its panel is added, and its panel should still
                    // be marked.
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            if (m_window && m_subWindow->mdiArea() &&
                                m_subWindow->mdiArea()->activeSubWindow() == m_subWindow)
                                m_window->activated();
                        },
                        Qt::QueuedConnection);
                constexpr Qt::WindowStates shown = Qt::WindowMinimized | Qt::WindowMaximized;
                if ((before & shown) == (after & shown))
                    return;
                if (after & Qt::WindowMinimized) {
                    // showMinimized() shows the window after changing its state, so a window
                    // hidden now would come back: it is handled once that is done.
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            if (m_window)
                                m_window->resized();
                        },
                        Qt::QueuedConnection);
                    return;
                }
                m_window->resized();
            });
}

void ChannelWindowWidget::detach() {
    // Called while the MDI child window is being destroyed: only this widget's own state is
    // touched.
    if (m_window) {
        m_window->setPlacement(nullptr);
        m_window->setColorChoice(nullptr);
    }
    m_input->setOnKeyPress({});
    m_input->setOnKeyRelease({});
    m_window = nullptr;
}

ChannelWindow::Layout ChannelWindowWidget::placement() const {
    ChannelWindow::Layout layout;
    layout.buttonFrame = toTwips(m_buttonFrame->geometry());
    layout.input = toTwips(m_input->geometry());
    layout.view = toTwips(m_view->geometry());
    layout.nickList = toTwips(m_nickList->geometry());
    layout.colorBox = toTwips(m_colorBox->geometry());
    layout.bold = toTwips(m_bold->geometry());
    layout.underline = toTwips(m_underline->geometry());
    layout.action = toTwips(m_action->geometry());
    layout.emoticon = toTwips(m_emoticon->geometry());
    return layout;
}

void ChannelWindowWidget::place(const ChannelWindow::Layout& layout) {
    m_buttonFrame->setGeometry(toPixels(layout.buttonFrame));
    m_input->setGeometry(toPixels(layout.input));
    m_view->setGeometry(toPixels(layout.view));
    m_nickList->setGeometry(toPixels(layout.nickList));
    m_colorBox->setGeometry(toPixels(layout.colorBox));
    m_bold->setGeometry(toPixels(layout.bold));
    m_underline->setGeometry(toPixels(layout.underline));
    m_action->setGeometry(toPixels(layout.action));
    m_emoticon->setGeometry(toPixels(layout.emoticon));
}

bool ChannelWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    if (!m_window)
        return QWidget::eventFilter(watched, event);
    if (watched == m_subWindow && event->type() == QEvent::Resize) {
        // A minimised window is handled once its state change is complete.
        if (!m_subWindow->isMinimized())
            m_window->resized();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto button = mouseButton(static_cast<QMouseEvent*>(event)->button());
        if (button == platform::MouseButton::Left && effectOf(watched))
            m_window->effect(*effectOf(watched));
        else if (button == platform::MouseButton::Left && watched == m_emoticon)
            m_window->emoticonButtonClicked();
        else if (button && watched == m_view->viewport())
            m_window->viewButtonReleased(*button);
        else if (button && watched == m_nickList->viewport())
            m_window->nickListButtonReleased(*button);
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == m_nickList->viewport()) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_window->nickListDoubleClicked();
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<ChannelWindow::Effect> ChannelWindowWidget::effectOf(QObject* button) const {
    if (button == m_bold)
        return ChannelWindow::Effect::Bold;
    if (button == m_underline)
        return ChannelWindow::Effect::Underline;
    if (button == m_action)
        return ChannelWindow::Effect::Action;
    return std::nullopt;
}

void ChannelWindowWidget::closeEvent(QCloseEvent* event) {
    // The MDI child window asks its widget first when it is closed.
    if (m_window) {
        m_window->closeRequested();
        m_window->closed();
    }
    event->accept();
}

} // namespace parlox::conversation
