/*
 * Owns the behaviour of the channel and private conversation windows, keyed in m_conversations by
 * the widget that hosts each one: an MDI sub-window, or a free private widget. Creating a window
 * builds its frame, timestamped view, log view and behaviour, attaches the widget, and lists the
 * entry. Two events undo that: a user close drops the entry from the directory and schedules
 * deletion, which waits while pop-ups are open, and QObject::destroyed detaches the entry and
 * erases it. The class also wires the panel strip and Window-menu arranging, and maps the active
 * sub-window to its directory entry, treating the status window as a special case.
 */
#include "app/qt/ChildWindows.h"

#include "conversation/ChannelWindow.h"
#include "conversation/PrivateWindow.h"
#include "conversation/qt/ChannelWindowWidget.h"
#include "conversation/qt/PrivateWindowWidget.h"
#include "platform/qt/Twips.h"

#include <QMdiSubWindow>

#include <utility>

namespace parlox::app {

ChildWindows::ChildWindows(Services services)
    : m_services(std::move(services)), m_mainWindow(m_services.mainWindow) {
    wirePanelStrip();
    wireArranging();
}

ChildWindows::~ChildWindows() {
    std::vector<QWidget*> freeWindows;
    for (auto& [window, conversation] : m_conversations) {
        // The destroyed handlers were connected with the main window as context. Disconnecting
        // them here keeps the widgets' later destruction from calling back into this object.
        window->disconnect(&m_mainWindow);
        if (auto* child = dynamic_cast<platform::QtChildWindow*>(window))
            child->setOnClosed({});
        else
            freeWindows.push_back(window);
        if (conversation.detach)
            conversation.detach();
    }
    // The entries go before the free windows are deleted. Inside each entry, members are destroyed
    // in reverse order, so detach and window go before the views and the frame.
    m_conversations.clear();
    // Free windows have no parent to take them along.
    for (QWidget* window : freeWindows)
        delete window;
}

void ChildWindows::wirePanelStrip() {
    platform::QtPanelStrip& strip = m_mainWindow.panelStrip();
    strip.setPictures(m_services.privateChatPicture, m_services.channelPicture);
    strip.setOnPanelClicked([this](int index) { m_services.panels.click(index); });
    strip.setOnPointerMoved(
        [this](int y, int height) { m_services.panels.pointerMoved(y, height); });
}

void ChildWindows::wireArranging() {
    // A window arranged by the Window menu keeps the size it is given, as one restored from
    // the panel strip does.
    m_mainWindow.setNormalSizeOf([this](QMdiSubWindow* child) {
        // A directory window takes the size the service gives. Any other sub-window keeps its
        // current pixel size, converted to twips.
        if (conversation::DirectoryWindow* window = directoryWindowOf(child))
            return m_services.normalSize(*window);
        return platform::toTwips(QRect(QPoint(0, 0), child->size()));
    });
    state::LayoutState& layout = m_services.state.layout;
    // Arranging forces the panel strip active and restores the previous value afterwards. For
    // example, false before arranging becomes true during it and false again after.
    m_mainWindow.setOnArranging([this, &layout](bool on) {
        if (on) {
            m_stripActiveBeforeArranging = layout.panelStripActive;
            layout.panelStripActive = true;
        } else {
            layout.panelStripActive = m_stripActiveBeforeArranging;
        }
    });
}

// addSubWindow reparents the child into the MDI area, which then owns it.
platform::QtChildWindow* ChildWindows::add(QWidget* widget, const QIcon& icon) {
    auto* child = new platform::QtChildWindow(widget);
    m_mainWindow.mdiArea().addSubWindow(child);
    child->setWindowIcon(icon);
    return child;
}

void ChildWindows::setStatusWindow(QMdiSubWindow* child, conversation::DirectoryWindow& window) {
    m_statusChild = child;
    m_statusWindow = &window;
}

// The TimestampedView is stored in the entry so it lives as long as the behaviour that writes
// through it.
platform::RichTextView& ChildWindows::stamped(Conversation& conversation,
                                              platform::RichTextView& view) {
    conversation.stamped = std::make_unique<conversation::TimestampedView>(
        view, m_services.state.timestamps, conversation::TimestampedView::localStamp);
    return *conversation.stamped;
}

// The frame and log view are held by unique_ptr. Moving the Conversation into the map keeps their
// addresses, so the raw pointers captured here stay valid.
conversation::ChannelWindow& ChildWindows::createChannelWindow() {
    const state::FontSettings& fonts = m_services.state.fonts;
    auto* widget = new conversation::ChannelWindowWidget;
    widget->view().setConversationFont(QString::fromStdString(fonts.fontName), fonts.pointSize());
    platform::QtChildWindow* child = add(widget, m_services.channelPicture);
    child->setGeometry(platform::toPixels(conversation::ChannelWindow::DesignGeometry));
    Conversation conversation;
    conversation.frame = std::make_unique<platform::QtWindowFrame>(child);
    // A channel window's tag is its channel.
    conversation.logView =
        m_services.loggedView(stamped(conversation, widget->view()), widget->view(),
                              [frame = conversation.frame.get()] { return frame->tag(); });
    auto window = std::make_unique<conversation::ChannelWindow>(
        conversation::ChannelWindow::Controls{*conversation.frame, *conversation.logView,
                                              widget->nickList(), widget->input(),
                                              widget->topicLine()},
        m_services.state, m_mainWindow.panelStrip(), m_services.channelHost);
    conversation::ChannelWindow& result = *window;
    widget->attach(result, *child);
    conversation.window = std::move(window);
    // The QPointer turns detach into a no-op once the widget has already been deleted.
    conversation.detach = [guarded = QPointer(widget)] {
        if (guarded)
            guarded->detach();
    };
    // The widget tells the window itself that it closes.
    keep(child, std::move(conversation));
    // load() runs only after the entry is listed and the widget attached.
    result.load();
    return result;
}

// state.mdi decides the window type. When it is off, the widget itself is the top-level window,
// with its own icon and no panel. The behaviour gets its own timer from the factory, and the
// PrivateWindowLink is sized against whichever window is used.
conversation::PrivateWindow& ChildWindows::createPrivateWindow() {
    const state::FontSettings& fonts = m_services.state.fonts;
    auto* widget = new conversation::PrivateWindowWidget;
    widget->view().setConversationFont(QString::fromStdString(fonts.fontName), fonts.pointSize());
    // Inside the main window with a panel, or a free window with its own task-bar entry.
    platform::QtChildWindow* child =
        m_services.state.mdi ? add(widget, m_services.privateChatPicture) : nullptr;
    QWidget* window = child ? static_cast<QWidget*>(child) : widget;
    if (!child)
        widget->setWindowIcon(m_services.privateChatPicture);
    window->resize(platform::toPixels(conversation::PrivateWindow::NormalSize).size());
    Conversation conversation;
    conversation.frame = std::make_unique<platform::QtWindowFrame>(window);
    conversation.host = std::make_unique<PrivateWindowLink>(m_services.privateHost, *window);
    // A private window's caption is its correspondent's nick.
    conversation.logView =
        m_services.loggedView(stamped(conversation, widget->view()), widget->view(),
                              [frame = conversation.frame.get()] { return frame->caption(); });
    auto behaviour = std::make_unique<conversation::PrivateWindow>(
        conversation::PrivateWindow::Controls{*conversation.frame, *conversation.logView,
                                              widget->input()},
        m_services.state, m_mainWindow.panelStrip(), m_services.channelHost, *conversation.host,
        m_services.timers.create());
    conversation::PrivateWindow& result = *behaviour;
    widget->attach(result, child);
    conversation.window = std::move(behaviour);
    // By the time destroyed fires, the derived destructor has already run, so dynamic_cast returns
    // null and detach is skipped.
    conversation.detach = [guarded = QPointer<QWidget>(widget)] {
        // A free window is listed out while it is destroyed itself: no longer a widget to
        // detach then.
        if (auto* alive = dynamic_cast<conversation::PrivateWindowWidget*>(guarded.data()))
            alive->detach();
    };
    // The widget tells the window itself that it closes.
    if (child) {
        keep(child, std::move(conversation));
    } else {
        list(widget, std::move(conversation));
        // A free window has no QtChildWindow, so its close notice is taken from the widget itself.
        widget->setOnClosed([this, widget] { conversationClosed(widget); });
    }
    result.resized();
    return result;
}

// Nothing happens when the frame is not a Qt frame or its widget is not listed.
void ChildWindows::named(conversation::ConversationWindow& window) {
    // Conversations are listed by the window's widget, which its frame holds.
    auto* frame = dynamic_cast<platform::QtWindowFrame*>(&window.frame());
    auto found = frame ? m_conversations.find(frame->widget()) : m_conversations.end();
    if (found != m_conversations.end() && found->second.logView)
        found->second.logView->showPrevious();
}

void ChildWindows::keep(platform::QtChildWindow* child, Conversation conversation) {
    list(child, std::move(conversation));
    child->setOnClosed([this, child] { conversationClosed(child); });
}

// Assigning by key replaces any entry already held for the same widget. Using the main window as
// context drops the handler if the main window goes first.
void ChildWindows::list(QWidget* window, Conversation conversation) {
    m_conversations[window] = std::move(conversation);
    QObject::connect(window, &QObject::destroyed, &m_mainWindow, [this, window] {
        auto found = m_conversations.find(window);
        if (found == m_conversations.end())
            return;
        if (found->second.detach)
            found->second.detach();
        // This runs even after conversationClosed has already removed the window from the
        // directory.
        m_services.directory.remove(*found->second.window);
        m_conversations.erase(found);
    });
}

// An unknown window is ignored. The entry stays in the map until destroyed fires, so the behaviour
// outlives the close event.
void ChildWindows::conversationClosed(QWidget* window) {
    auto found = m_conversations.find(window);
    if (found == m_conversations.end())
        return;
    m_services.directory.remove(*found->second.window);
    // Deleted from the event loop, not while a handler (or a pop-up menu over the window) may
    // still hold the window.
    if (m_openPopups > 0)
        m_closedDuringPopup.emplace_back(window);
    else
        window->deleteLater();
}

// Nested pop-ups share the counter, and only the outermost one flushes the queue. Example: pop-up
// A opens B, and a window closed inside B is queued; B returns with the count at 1 and skips the
// flush, then A returns with the count at 0 and deletes the window.
void ChildWindows::runPopup(const std::function<void()>& popup) {
    ++m_openPopups;
    popup();
    if (--m_openPopups > 0)
        return;
    // std::exchange empties the queue before the loop. The QPointer skips windows that were
    // already destroyed.
    for (const QPointer<QWidget>& window : std::exchange(m_closedDuringPopup, {}))
        if (window)
            window->deleteLater();
}

conversation::DirectoryWindow* ChildWindows::activeWindow() {
    return directoryWindowOf(m_mainWindow.mdiArea().activeSubWindow());
}

platform::RichTextView* ChildWindows::activeView() {
    conversation::DirectoryWindow* window = activeWindow();
    return window ? window->view() : nullptr;
}

conversation::DirectoryWindow* ChildWindows::directoryWindowOf(QMdiSubWindow* child) {
    if (!child)
        return nullptr;
    // The status window is not in m_conversations, so it is checked first.
    if (child == m_statusChild)
        return m_statusWindow;
    auto found = m_conversations.find(child);
    return found == m_conversations.end() ? nullptr : found->second.window.get();
}

QMdiSubWindow* ChildWindows::subWindowOf(conversation::DirectoryWindow& window) {
    auto* frame = dynamic_cast<platform::QtWindowFrame*>(&window.frame());
    // The result is null for a free private window, since its widget is not a QMdiSubWindow.
    return frame ? qobject_cast<QMdiSubWindow*>(frame->widget()) : nullptr;
}

// This is a linear scan that looks only at MDI children hosting a channel widget and returns the
// first whose caption matches. The point is the button's bottom-left corner in global coordinates.
std::optional<QPoint> ChildWindows::belowEmoticonButton(const std::string& caption) const {
    for (const auto& [window, conversation] : m_conversations) {
        auto* child = qobject_cast<QMdiSubWindow*>(window);
        auto* widget =
            child ? dynamic_cast<conversation::ChannelWindowWidget*>(child->widget()) : nullptr;
        if (widget && conversation.window->frame().caption() == caption) {
            const QLabel& button = widget->emoticonButton();
            return button.mapToGlobal(QPoint(0, button.height()));
        }
    }
    return std::nullopt;
}

} // namespace parlox::app
