#pragma once

#include "app/CommandLine.h"
#include "app/Frame.h"
#include "app/IdentityCommands.h"
#include "app/TextCommands.h"
#include "app/ToolbarCommands.h"
#include "app/WindowPanels.h"
#include "app/XdccRequests.h"
#include "app/qt/ChildWindows.h"
#include "app/qt/EmoticonPickerOpener.h"
#include "app/qt/MainWindow.h"
#include "app/qt/MainWindowActions.h"
#include "app/qt/Questions.h"
#include "channels/qt/ChannelListWindow.h"
#include "conversation/ChannelWindowHost.h"
#include "conversation/ChatOpener.h"
#include "conversation/ConversationLog.h"
#include "conversation/ConversationLogNetwork.h"
#include "conversation/ConversationLogView.h"
#include "conversation/FixedWindow.h"
#include "conversation/WindowDirectory.h"
#include "irc/IdentResponder.h"
#include "platform/PlaceholderFrame.h"
#include "platform/qt/QtChildWindow.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtFileSystem.h"
#include "platform/qt/QtKeychainStore.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/QtNotifier.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/QtSocket.h"
#include "platform/qt/QtTimer.h"
#include "session/ConnectAttempts.h"
#include "session/DispatcherHost.h"
#include "session/ProtocolEngine.h"
#include "session/ServerConnection.h"
#include "session/StatusWindow.h"
#include "session/StatusWindowHost.h"
#include "session/qt/StatusWindowWidget.h"
#include "settings/CertificateTrust.h"
#include "settings/ConnectButton.h"
#include "settings/ConnectDialog.h"
#include "settings/OptionPages.h"
#include "settings/qt/ConnectDialogWidget.h"
#include "settings/qt/OptionPagesWidget.h"
#include "state/ProgramState.h"
#include "transfer/DccReceiver.h"
#include "transfer/DccSender.h"
#include "transfer/qt/TransferWindows.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMdiSubWindow;

namespace parlox::app {

// What a caller may put in place of the program's own: tests script the message boxes, keep
// the process running when the program would end, give a server list of their own and keep
// the nick password away from the user's keyring.
struct ProgramOptions {
    platform::MessageBoxes* boxes = nullptr;  // none: Qt message boxes over the main window
    std::function<void()> endProgram;         // none: the application quits
    std::filesystem::path serversFile;        // empty: the server list beside the executable
    platform::SecretStore* secrets = nullptr; // none: the desktop keyring
    std::filesystem::path downloadsFolder;    // empty: TransferWindows::defaultDownloadsFolder
    std::filesystem::path logsFolder;         // empty: Program::defaultLogsFolder
    std::filesystem::path scrollbackFolder;   // empty: Program::defaultScrollbackFolder
    platform::Notifier* notifier = nullptr;   // none: desktop notifications
};

// Builds the running program: the platform adapters, the program-wide state, the main window,
// the window list, the status window and the engine, wired together, and answers what they ask
// of the program by handing each question to the part that owns the answer. The status window
// lives as long as the program (closing it hides it); the channel and private windows are made
// and kept by `ChildWindows`, and the menus and toolbar are wired by `MainWindowActions`.
class Program : public session::StatusWindowHost,
                public settings::ConnectButton,
                public session::DispatcherHost,
                public FrameHost,
                public conversation::ChannelWindowHost {
public:
    using Options = ProgramOptions;

    explicit Program(const CommandLine& commandLine, Options options = {});
    ~Program() override;

    // Where the conversation logs go: "Parlox/logs" in the user's data folder ($XDG_DATA_HOME,
    // else ~/.local/share).
    static std::filesystem::path defaultLogsFolder();
    static std::filesystem::path defaultScrollbackFolder();

    // Shows the main window and runs its load: the status window, the settings, then the
    // connection attempts (connect on start-up, or a server named on the command line) or the
    // connect dialog, which it waits for, and the screen check.
    void start();

    MainWindow& mainWindow() { return m_mainWindow; }
    session::StatusWindow& statusWindow() { return *m_statusWindow; }
    session::ServerConnection& connection() { return *m_connection; }
    conversation::WindowDirectory& directory() { return m_directory; }
    conversation::ChatOpener& chatOpener() { return m_chatOpener; }
    state::ProgramState& state() { return m_state; }
    session::ProtocolEngine& engine() { return *m_engine; }
    Frame& frameLogic() { return *m_frame; }
    settings::ConnectDialog& connectDialog() { return *m_connectDialog; }
    session::ConnectAttempts& connectAttempts() { return *m_connectAttempts; }
    settings::ConnectDialogWidget& connectDialogWidget() { return *m_connectDialogWidget; }
    channels::ChannelListWindow& channelListWindow() { return *m_channelListWidget; }
    WindowPanels& windowPanels() { return m_windowPanels; }
    // The MDI child window that shows a directory window; null for none.
    QMdiSubWindow* subWindowOf(conversation::DirectoryWindow& window) {
        return ChildWindows::subWindowOf(window);
    }
    // The emoticon picker's window while it exists; null before its first opening and once
    // closed.
    QWidget* emoticonPickerWindow() const { return m_emoticonPicker.window(); }

    // StatusWindowHost. The about box does not exist yet.
    void stopConnectRetry() override;
    void enableServerCommands() override;
    void disableServerCommands() override;
    void hideOptionsAndAbout() override;
    void releaseConnectButton() override;
    std::vector<std::string> trustedCertificates(const std::string& host, int port) override;
    void certificateRefused(const std::string& host, int port,
                            const platform::CertificateRefusal& refusal) override;

    // ConnectButton: the toolbar's connect button.
    bool pressed() const override;
    void setPressed(bool pressed) override;

    // DispatcherHost
    platform::RichTextView* activeChildView() override;
    platform::StatusLine& statusLine() override { return m_mainWindow.statusLine(); }
    // The connect dialog, not modal, on its "Nick Register" page.
    void showNickRegistration() override;

    // FrameHost
    int screenHeight() override;
    void setBlueNickChecked(bool checked) override;
    void setShowChecks(const state::ShowOptions& show) override;
    void startConnecting() override;
    void showConnectDialog() override;
    void endProgram() override;

    // ChannelWindowHost
    bool connected() const override;
    void sendLine(const std::string& text) override;
    void special(const std::string& command, const std::string& where) override;
    std::string nicko() const override;
    int ntsize() const override;
    void restoreAll(const std::string& caption) override;
    void chatwith(const std::string& nick) override;
    void popupChannelMenu() override;
    void popupNickMenu() override;
    void openEmoticonPicker(const std::string& caption) override;

private:
    void createConnectDialog();
    // The server list file the connect dialog reads and the add-server dialog appends to.
    std::filesystem::path serversFile() const;

    CommandLine m_commandLine;
    Options m_options;
    QIcon m_privateChatPicture;
    QIcon m_channelPicture;
    platform::QtSettingsStore m_settings;
    platform::QtSocketFactory m_sockets;
    platform::QtTimerFactory m_timers;
    state::ProgramState m_state;
    // File transfers: they outlive the download windows inside the main window, and the
    // receiver outlives the engine that hands it offers.
    platform::QtFileSystem m_files;
    std::unique_ptr<transfer::TransferWindows> m_transfers;
    std::unique_ptr<transfer::DccReceiver> m_dccReceiver;
    std::unique_ptr<transfer::DccSender> m_dccSender;
    MainWindow m_mainWindow;
    conversation::FixedWindow m_frameEntry;
    platform::PlaceholderFrame m_dialogFrame; // stands in for the options dialog's frame
    conversation::FixedWindow m_dialogEntry;
    conversation::WindowDirectory m_directory;
    WindowPanels m_windowPanels;
    conversation::ChatOpener m_chatOpener;
    EmoticonPickerOpener m_emoticonPicker{m_directory, m_mainWindow};
    platform::QtChildWindow* m_statusSubWindow = nullptr;
    session::StatusWindowWidget* m_statusWidget = nullptr;
    std::unique_ptr<platform::QtWindowFrame> m_statusFrame;
    // The server connection outlives the status window that shows it.
    std::unique_ptr<session::ServerConnection> m_connection;
    std::unique_ptr<session::StatusWindow> m_statusWindow;
    // The conversation logs: outlive the conversation windows, which log their last line when
    // they go, and tell a failed log in the status window.
    conversation::ConversationLogNetwork m_logNetwork;
    std::unique_ptr<conversation::ConversationLog> m_log;
    // The last lines of each conversation for the next run; outlives the windows too.
    std::unique_ptr<conversation::Scrollback> m_scrollback;
    void createConversationLog();
    // The view a conversation window writes to: `shown`, whose lines also go to the log of the
    // conversation that `target` names on the current network.
    std::unique_ptr<conversation::ConversationLogView>
    loggedView(platform::RichTextView& shown, platform::RichTextView& unstamped,
               std::function<std::string()> target);
    platform::QtMessageBoxes m_qtBoxes{&m_mainWindow};
    platform::MessageBoxes& m_boxes;
    platform::QtNotifier m_qtNotifier{&m_mainWindow};
    platform::QtKeychainStore m_keychain;
    platform::SecretStore& m_secrets;
    settings::ConnectDialogWidget* m_connectDialogWidget = nullptr; // owned by the main window
    std::unique_ptr<settings::ConnectDialog> m_connectDialog;
    // Made after the dialog, whose Connect button it answers, and gone before it.
    std::unique_ptr<session::ConnectAttempts> m_connectAttempts;
    // A trusted certificate connects again at once, as the connect button would.
    settings::CertificateTrust m_certificateTrust{m_settings, m_boxes,
                                                  [this] { m_connectAttempts->startRetriesNow(); }};
    std::unique_ptr<session::ProtocolEngine> m_engine;
    std::unique_ptr<Frame> m_frame;
    platform::QtFileDialogs m_fileDialogs;
    Questions m_questions{m_mainWindow};
    std::unique_ptr<TextCommands> m_textCommands;
    std::unique_ptr<NickMenu> m_nickMenu;
    std::unique_ptr<ToolbarCommands> m_toolbarCommands;
    std::unique_ptr<XdccRequests> m_xdcc;
    std::unique_ptr<IdentityCommands> m_identity;
    std::unique_ptr<irc::IdentResponder> m_ident;
    std::unique_ptr<settings::OptionPagesWidget> m_optionPagesWidget;
    std::unique_ptr<settings::OptionPages> m_optionPages;
    std::unique_ptr<MainWindowActions> m_actions;

    // What the channel list asks of the program.
    struct ChannelListLink : channels::ChannelListHost {
        explicit ChannelListLink(Program& program) : program(program) {}
        bool connected() const override;
        void sendLine(const std::string& line) override;
        bool hidesSmallChannels() const override;
        Program& program;
    };
    void createChannelList();

    ChannelListLink m_channelListLink{*this};
    // Owned by the main window, then by its child window once that is made.
    channels::ChannelListWindow* m_channelListWidget = nullptr;
    platform::QtChildWindow* m_channelListSubWindow = nullptr; // made when the list first opens

    // The channel and private windows. Made last so that it goes first: its windows are
    // deleted before the window list, the logs and the engine they use. The window list makes
    // its windows through it.
    ChildWindows m_childWindows;
};

} // namespace parlox::app
