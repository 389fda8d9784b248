/*
 * Builds a channel window's controls on top of the shared conversation widget and relays their
 * events to a ChannelWindow. The constructor makes the nick list, the topic line and four labels
 * that act as buttons, stacks them, and places them by the design layout. attach() then registers
 * the widget as the window's Placement and hooks up the MDI child window. From then on
 * eventFilter() turns mouse releases on the labels, the view and the nick list into calls on the
 * window, while placement() and place() convert each control's geometry between pixels and twips.
 * detach() clears the Placement before the base class lets go of the window.
 */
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

// Makes one of the bottom-row text buttons: a QLabel owned by `parent`, in 12-point Arial with the
// given weight, underline and text colour, and a hand cursor. It reacts to clicks only through the
// event filter the constructor installs on it.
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

// Maps Qt's button to the platform's. Any other button gives nullopt, so the filter ignores it
// over the view and the nick list.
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

// The labels are parented to m_buttonFrame, so it must exist before them. Members are initialised
// in their declaration order, which puts m_buttonFrame first.
ChannelWindowWidget::ChannelWindowWidget(QWidget* parent)
    : ConversationWindowWidget(parent), m_buttonFrame(new QWidget(this)),
      m_nickList(new platform::QtListView(this)), m_topic(new platform::QtTextLine(this)),
      m_bold(buttonLabel("B", m_buttonFrame, true, false, Qt::black)),
      m_underline(buttonLabel("U", m_buttonFrame, false, true, Qt::black)),
      m_action(buttonLabel("A", m_buttonFrame, false, false, QColor(255, 0, 255))),
      m_emoticon(new QLabel(m_buttonFrame)) {
    // Tab leads from the view to the nick list, then to the input line.
    setTabOrder(&view(), m_nickList);
    // The button frame lies under the bottom row; the input line and colour box sit over it.
    m_buttonFrame->lower();
    // Raising both after lower() keeps them drawn over the frame whatever order the controls were
    // created in.
    input().raise();
    colorBox().raise();

    m_nickList->setHeader("Users");
    m_nickList->setIcons(platform::madeOnce([] { return nickListIcons(); }));
    m_nickList->setIconSize(QSize(16, 16));

    m_emoticon->setPixmap(
        platform::madeOnce([] { return QPixmap::fromImage(emoticonPicture(1)); }));
    m_emoticon->setCursor(Qt::PointingHandCursor);

    // The nick list's mouse events arrive at its viewport, not at the list, so the viewport is
    // what is filtered. The view's viewport is already filtered by the base class.
    m_nickList->viewport()->installEventFilter(this);
    for (QLabel* button : {m_bold, m_underline, m_action, m_emoticon})
        button->installEventFilter(this);
    // Every control has a geometry, and the topic line its visibility, before attach() is ever
    // called.
    place(ChannelWindow::designLayout());
}

// The Placement is set first, so the window already has controls to move once attachTo() starts
// forwarding resizes and state changes.
void ChannelWindowWidget::attach(ChannelWindow& window, QMdiSubWindow& subWindow) {
    window.setPlacement(this);
    attachTo(window, &subWindow);
}

// Clears the window's pointer to this widget before the base class forgets the window. window() is
// null if attach() never ran, so the window is then left alone.
void ChannelWindowWidget::detach() {
    if (window())
        window()->setPlacement(nullptr);
    ConversationWindowWidget::detach();
}

// A minimised child window is shown again after its state changes, so its new size is read on a
// queued call through resizedLater(). Restoring or maximising calls resized() at once.
void ChannelWindowWidget::showStateChanged(Qt::WindowStates, Qt::WindowStates after) {
    if (after & Qt::WindowMinimized)
        resizedLater();
    else
        window()->resized();
}

// Reads every control's current pixel geometry into a Layout in twips; place() does the reverse.
ChannelWindow::Layout ChannelWindowWidget::placement() const {
    ChannelWindow::Layout layout;
    layout.buttonFrame = toTwips(m_buttonFrame->geometry());
    layout.input = toTwips(input().geometry());
    layout.view = toTwips(view().geometry());
    layout.nickList = toTwips(m_nickList->geometry());
    layout.colorBox = toTwips(colorBox().geometry());
    layout.bold = toTwips(m_bold->geometry());
    layout.underline = toTwips(m_underline->geometry());
    layout.action = toTwips(m_action->geometry());
    layout.emoticon = toTwips(m_emoticon->geometry());
    layout.topic = toTwips(m_topic->geometry());
    return layout;
}

void ChannelWindowWidget::place(const ChannelWindow::Layout& layout) {
    m_buttonFrame->setGeometry(toPixels(layout.buttonFrame));
    input().setGeometry(toPixels(layout.input));
    view().setGeometry(toPixels(layout.view));
    m_nickList->setGeometry(toPixels(layout.nickList));
    colorBox().setGeometry(toPixels(layout.colorBox));
    m_bold->setGeometry(toPixels(layout.bold));
    m_underline->setGeometry(toPixels(layout.underline));
    m_action->setGeometry(toPixels(layout.action));
    m_emoticon->setGeometry(toPixels(layout.emoticon));
    m_topic->setGeometry(toPixels(layout.topic));
    // Without a topic the line has no height; hidden, it takes no clicks either.
    m_topic->setVisible(layout.topic.height > 0);
}

// Events on the MDI child window itself, and any event while no window is attached, go straight to
// the base filter. Otherwise a left-button release on B, U or A applies that effect, and one on
// the emoticon label asks for the picker. Any mapped button released over the view or the nick
// list is passed on with that button. Every branch except the view's context menu still reaches
// the base filter, so the controls keep their own handling.
bool ChannelWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    ChannelWindow* window = this->window();
    if (!window || watched == subWindow())
        return ConversationWindowWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        auto button = mouseButton(static_cast<QMouseEvent*>(event)->button());
        if (button == platform::MouseButton::Left && effectOf(watched))
            window->effect(*effectOf(watched));
        else if (button == platform::MouseButton::Left && watched == m_emoticon)
            window->emoticonButtonClicked();
        else if (button && watched == view().viewport())
            window->viewButtonReleased(*button);
        else if (button && watched == m_nickList->viewport())
            window->nickListButtonReleased(*button);
    } else if (event->type() == QEvent::ContextMenu && watched == view().viewport()) {
        return true; // the channel menu, with the view's entries, comes on the button's release
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == m_nickList->viewport()) {
        // Only a left double click counts. The release that follows it in Qt's click sequence
        // still reaches nickListButtonReleased.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            window->nickListDoubleClicked();
    }
    return ConversationWindowWidget::eventFilter(watched, event);
}

// Compares the object's address with each of the three labels. The emoticon label and the
// viewports give nullopt, which makes the filter fall through to its other cases.
std::optional<ChannelWindow::Effect> ChannelWindowWidget::effectOf(QObject* button) const {
    if (button == m_bold)
        return ChannelWindow::Effect::Bold;
    if (button == m_underline)
        return ChannelWindow::Effect::Underline;
    if (button == m_action)
        return ChannelWindow::Effect::Action;
    return std::nullopt;
}

} // namespace parlox::conversation
