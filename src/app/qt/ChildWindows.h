#pragma once

#include "app/WindowPanels.h"
#include "app/qt/MainWindow.h"
#include "app/qt/PrivateWindowLink.h"
#include "conversation/ChannelWindowHost.h"
#include "conversation/ConversationLogView.h"
#include "conversation/TimestampedView.h"
#include "conversation/WindowDirectory.h"
#include "conversation/WindowOpener.h"
#include "platform/Timer.h"
#include "platform/qt/QtChildWindow.h"
#include "platform/qt/QtWindowFrame.h"
#include "state/ProgramState.h"

#include <QIcon>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMdiSubWindow;

namespace parlox::app {

// The main window's child windows: makes the channel and private windows (a private window is
// a free window of its own while "MDI" is off) and keeps their behaviour until their widgets
// are destroyed; tells which window is active; keeps the sizes and the panel strip steady while
// the Window menu arranges them. A channel or private window leaves the window list as soon as
// the user closes it and is deleted once no handler can be holding it any more.
class ChildWindows : public conversation::WindowOpener {
public:
    // The view a conversation window writes to: `shown`, whose lines also go to the log and the
    // scrollback of the conversation that `target` names (a channel or a nick) when a line
    // ends; the lines of its previous run go to `unstamped`.
    using LoggedView = std::function<std::unique_ptr<conversation::ConversationLogView>(
        platform::RichTextView& shown, platform::RichTextView& unstamped,
        std::function<std::string()> target)>;

    struct Services {
        MainWindow& mainWindow;
        conversation::WindowDirectory& directory;
        WindowPanels& panels;
        state::ProgramState& state;
        platform::TimerFactory& timers;
        conversation::ChannelWindowHost& channelHost;
        PrivateWindowLink::Services privateHost;
        LoggedView loggedView;
        // The size a window takes when the windows are cascaded.
        std::function<platform::TwipsRect(conversation::DirectoryWindow&)> normalSize;
        const QIcon& privateChatPicture;
        const QIcon& channelPicture;
    };

    explicit ChildWindows(Services services);
    // The conversation windows go first, and their widgets (which live on with the main window
    // a little longer) stop forwarding to them.
    ~ChildWindows() override;
    ChildWindows(const ChildWindows&) = delete;
    ChildWindows& operator=(const ChildWindows&) = delete;

    // Puts a widget into a new child window of the main window.
    platform::QtChildWindow* add(QWidget* widget, const QIcon& icon);
    // The status window's child window, which lives as long as the program.
    void setStatusWindow(QMdiSubWindow* child, conversation::DirectoryWindow& window);

    // WindowOpener
    conversation::ChannelWindow& createChannelWindow() override;
    conversation::PrivateWindow& createPrivateWindow() override;
    void named(conversation::ConversationWindow& window) override;

    // Runs a pop-up menu. Windows closed while it is open are deleted only after it has closed,
    // since whoever opened it may still use them then.
    void runPopup(const std::function<void()>& popup);

    // The window list's entry of the active child window, and what it shows; null for none.
    conversation::DirectoryWindow* activeWindow();
    platform::RichTextView* activeView();
    // The MDI child window that shows a directory window; null for none.
    static QMdiSubWindow* subWindowOf(conversation::DirectoryWindow& window);
    // Just below the emoticon button of the channel window with the caption; nothing when no
    // channel window has it.
    std::optional<QPoint> belowEmoticonButton(const std::string& caption) const;

private:
    // A conversation window's behaviour and frame, listed by its window: an MDI child window,
    // or a free window of its own.
    struct Conversation {
        std::unique_ptr<platform::QtWindowFrame> frame;
        std::unique_ptr<conversation::PrivateWindowHost> host; // a private window's
        // What the window writes to: its view with the time before each line, and its log.
        // Outlive the window.
        std::unique_ptr<conversation::TimestampedView> stamped;
        std::unique_ptr<conversation::ConversationLogView> logView;
        std::unique_ptr<conversation::DirectoryWindow> window; // holds the frame: goes first
        std::function<void()> detach; // stops the widget forwarding to the window
    };

    // The view with the time before each line, kept with the conversation.
    platform::RichTextView& stamped(Conversation& conversation, platform::RichTextView& view);
    void wirePanelStrip();
    void wireArranging();
    // Lists the window's behaviour until its child window is destroyed, and takes it out of the
    // window list when the user closes it.
    void keep(platform::QtChildWindow* child, Conversation conversation);
    // Lists the window's behaviour until its window is destroyed.
    void list(QWidget* window, Conversation conversation);
    // The user closed a conversation window: it leaves the window list at once and is deleted
    // once the event that closed it (and any pop-up menu open meanwhile) is over.
    void conversationClosed(QWidget* window);
    // The window list's entry of a child window; null for none.
    conversation::DirectoryWindow* directoryWindowOf(QMdiSubWindow* child);

    Services m_services;
    MainWindow& m_mainWindow;
    QMdiSubWindow* m_statusChild = nullptr;
    conversation::DirectoryWindow* m_statusWindow = nullptr;
    std::map<QWidget*, Conversation> m_conversations;
    int m_openPopups = 0;
    std::vector<QPointer<QWidget>> m_closedDuringPopup;
    bool m_stripActiveBeforeArranging = false;
};

} // namespace parlox::app
