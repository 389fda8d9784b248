#pragma once

#include "app/CommandLine.h"
#include "app/ProgramState.h"
#include "app/qt/MainWindow.h"
#include "platform/memory/MemoryControls.h"
#include "platform/qt/QtRichTextView.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/QtSocket.h"
#include "platform/qt/QtTimer.h"
#include "platform/qt/QtMessageBoxes.h"
#include "protocol/DispatcherHost.h"
#include "protocol/FixedWindow.h"
#include "protocol/ProtocolEngine.h"
#include "protocol/StatusWindow.h"
#include "protocol/StatusWindowHost.h"
#include "protocol/WindowDirectory.h"
#include "protocol/WindowOpener.h"
#include "protocol/qt/StatusWindowWidget.h"

#include <map>
#include <memory>

class QMdiSubWindow;

namespace parlox::app {

// Builds the running program: the platform adapters, the program-wide state, the main window,
// the window list and the status window, wired together.
class Program : public protocol::StatusWindowHost,
                public protocol::WindowOpener,
                public protocol::DispatcherHost {
public:
    explicit Program(const CommandLine& commandLine);
    ~Program() override;

    // Shows the main window and, when the command line named a server, connects to it.
    void start();

    MainWindow& mainWindow() { return m_mainWindow; }
    protocol::StatusWindow& statusWindow() { return *m_statusWindow; }
    protocol::WindowDirectory& directory() { return m_directory; }
    ProgramState& state() { return m_state; }
    protocol::ProtocolEngine& engine() { return *m_engine; }

    // StatusWindowHost. The toolbar, menus, connect dialog and about box these act on do not
    // exist yet, so there is nothing for them to change.
    void stopConnectRetry() override {}
    void enableServerCommands() override {}
    void hideOptionsAndAbout() override {}
    void releaseConnectButton() override {}

    // DispatcherHost
    platform::RichTextView* activeChildView() override;
    platform::StatusLine& statusLine() override { return m_mainWindow.statusLine(); }
    // The options dialog does not exist yet.
    void showNickRegistration() override {}

    // WindowOpener
    conversation::ChannelWindow& createChannelWindow() override;
    conversation::PrivateWindow& createPrivateWindow() override;

private:
    platform::QtRichTextView* newConversationView();
    template <typename Window, typename Make> Window& keepConversationWindow(QWidget*, Make make);

    CommandLine m_commandLine;
    platform::QtSettingsStore m_settings;
    platform::QtSocketFactory m_sockets;
    platform::QtTimerFactory m_timers;
    ProgramState m_state;
    MainWindow m_mainWindow;
    protocol::FixedWindow m_frameEntry;
    platform::MemoryWindowFrame m_dialogFrame; // stands in for the options dialog's frame
    protocol::FixedWindow m_dialogEntry;
    protocol::WindowDirectory m_directory;
    QMdiSubWindow* m_statusSubWindow = nullptr;
    protocol::StatusWindowWidget* m_statusWidget = nullptr;
    std::unique_ptr<platform::QtWindowFrame> m_statusFrame;
    std::unique_ptr<protocol::StatusWindow> m_statusWindow;
    std::map<QMdiSubWindow*, std::unique_ptr<protocol::DirectoryWindow>> m_conversations;
    platform::QtMessageBoxes m_boxes{&m_mainWindow};
    std::unique_ptr<protocol::ProtocolEngine> m_engine;
};

} // namespace parlox::app
