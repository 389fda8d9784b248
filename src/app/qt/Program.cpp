/*
 * Builds and wires the whole program around one MainWindow, and answers the frame's and the
 * channel windows' requests to it. The constructor works in a fixed order. Settings are read into
 * m_state, then the status window and its server connection are made. Then come the conversation
 * log, the connect dialog, the protocol engine, the frame, transfers, the command objects and the
 * channel list. MainWindowActions comes last, since it takes references to nearly all of these.
 * Options can replace the message boxes, secret store, notifier, folders and program exit. The
 * host methods further down mostly forward to the connection, engine, frame, child windows or main
 * window.
 */
#include "app/qt/Program.h"

#include "app/FrameTexts.h"
#include "app/qt/FramePictures.h"
#include "conversation/ConversationLogTexts.h"
#include "irc/LineSafety.h"
#include "platform/qt/QtConversationView.h"
#include "platform/qt/QtSharedIconStyle.h"
#include "platform/qt/Twips.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsReader.h"
#include "settings/qt/AddServerDialog.h"
#include "settings/qt/ServerListFile.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>

#include <utility>

namespace parlox::app {

// m_boxes and m_secrets use the objects from Options when given, else the Qt message boxes and the
// keychain. The lambdas handed to m_childWindows reach m_dccSender, m_log and m_frame only when
// they are called, and the constructor body creates those objects.
Program::Program(const CommandLine& commandLine, Options options)
    : m_commandLine(commandLine), m_options(std::move(options)),
      m_privateChatPicture(privateChatPicture()), m_channelPicture(channelPicture()),
      m_frameEntry(conversation::WindowKind::Frame, m_mainWindow.frame()),
      m_dialogEntry(conversation::WindowKind::Dialog, m_dialogFrame),
      m_directory(m_childWindows, m_mainWindow.panelStrip(), m_state.layout),
      m_windowPanels(m_mainWindow.panelStrip(), m_directory, m_state.layout),
      m_chatOpener(m_directory, m_mainWindow.panelStrip(), m_state),
      m_boxes(m_options.boxes ? *m_options.boxes : m_qtBoxes),
      m_secrets(m_options.secrets ? *m_options.secrets : m_keychain),
      m_childWindows(ChildWindows::Services{
          .mainWindow = m_mainWindow,
          .directory = m_directory,
          .panels = m_windowPanels,
          .state = m_state,
          .timers = m_timers,
          .channelHost = *this,
          .privateHost =
              PrivateWindowLink::Services{
                  .boxes = m_boxes,
                  .mainWindow = m_mainWindow,
                  .fileDialogs = m_fileDialogs,
                  .sendFile = [this](const std::string& nick) { m_dccSender->sendFile(nick); },
                  .openEmoticonPicker =
                      [this](const std::string& caption) {
                          m_emoticonPicker.open(caption, std::nullopt);
                      },
              },
          .loggedView =
              [this](platform::RichTextView& shown, platform::RichTextView& unstamped,
                     std::function<std::string()> target) {
                  return loggedView(shown, unstamped, std::move(target));
              },
          .normalSize =
              [this](conversation::DirectoryWindow& window) { return m_frame->normalSize(window); },
          .privateChatPicture = m_privateChatPicture,
          .channelPicture = m_channelPicture,
      }) {
    // Child windows share the standard icons of their window menus.
    if (!dynamic_cast<platform::QtSharedIconStyle*>(QApplication::style()))
        QApplication::setStyle(new platform::QtSharedIconStyle);

    // Each setting is read into m_state with a default for when it is missing; for example,
    // timestamps default to on and nick colours to off.
    settings::SettingsReader reader(m_settings);
    m_state.fonts = reader.fontSettings();
    m_state.connection = reader.connectionInfo();
    m_state.show = reader.showOptions();
    m_state.highlight = reader.highlightSettings();
    m_state.timestamps = reader.flag(settings::keys::Show, settings::keys::Timestamps, true);
    m_state.nickColours = reader.flag(settings::keys::Show, settings::keys::NickColours, false);
    m_state.scrollbackLines = settings::scrollbackLines(reader.number(
        settings::keys::Show, settings::keys::ScrollbackLines, state::DefaultScrollbackLines));
    // Any non-zero MDI setting counts as on.
    m_state.mdi = reader.mdiCheck() != 0;
    m_state.logConversations =
        reader.flag(settings::keys::Logs, settings::keys::LogConversations, false);
    // A nick given on the command line replaces the stored one in the state for this run.
    if (!m_commandLine.nick.empty())
        m_state.connection.nick = m_commandLine.nick;

    m_mainWindow.setWindowIcon(m_privateChatPicture);

    // Load step 1: the status window. Closing it hides it; its panel shows it again.
    m_statusWidget = new session::StatusWindowWidget;
    // The status window is the first child window. Its sub-window is wrapped in a QtWindowFrame
    // for the StatusWindow built below.
    m_statusSubWindow = m_childWindows.add(
        m_statusWidget, m_mainWindow.style()->standardIcon(QStyle::SP_ComputerIcon));
    m_statusFrame = std::make_unique<platform::QtWindowFrame>(m_statusSubWindow);
    m_statusWidget->view().setConversationFont(QString::fromStdString(m_state.fonts.fontName),
                                               m_state.fonts.pointSize());
    // The connection comes before the status window, which takes it by reference; its socket comes
    // from m_sockets.
    m_connection = std::make_unique<session::ServerConnection>(m_sockets.create(), m_timers,
                                                               m_state.connection);
    m_statusWindow = std::make_unique<session::StatusWindow>(
        session::StatusWindow::Controls{*m_statusFrame, m_statusWidget->view(),
                                        m_statusWidget->input()},
        *m_connection, m_timers, m_state, m_directory, *this);
    // Focus entering the input box is reported to the status window.
    m_statusWidget->input().setOnFocusIn([this] { m_statusWindow->inputFocused(); });
    m_childWindows.setStatusWindow(m_statusSubWindow, *m_statusWindow);

    // The directory lists the frame entry, the status window and the dialog entry, in that order.
    m_directory.add(m_frameEntry);
    m_directory.add(*m_statusWindow);
    m_directory.add(m_dialogEntry);
    m_windowPanels.addStatusPanel();

    m_statusWindow->load(reader);
    // The log and the connect dialog use the status window's conversation and the connection, so
    // they are made after both. createChannelList further down uses m_engine, so it runs after the
    // engine is made.
    createConversationLog();
    createConnectDialog();
    m_engine = std::make_unique<session::ProtocolEngine>(*m_statusWindow, m_directory, *this,
                                                         m_boxes, m_state);
    // The notifier from Options is used when given, otherwise the Qt notifier.
    m_engine->delivery().setNotifier(m_options.notifier ? m_options.notifier : &m_qtNotifier);
    m_engine->commands().setOpenPrivate(
        [this](const std::string& nick) -> conversation::PrivateWindow& {
            return m_chatOpener.chatwith(nick);
        });
    // The logs learn the network's name from the server's lines before the engine takes them.
    m_statusWindow->setLineHandler([this](const irc::Message& line) {
        m_logNetwork.serverLine(line);
        m_engine->dispatcher().msghandler(line);
    });
    m_frame =
        std::make_unique<Frame>(m_state, m_settings, m_boxes, m_directory, *m_statusWindow, *this);
    // Downloads go to the folder from Options, or to the transfer windows' default when that is
    // empty.
    m_transfers = std::make_unique<transfer::TransferWindows>(
        m_mainWindow.mdiArea(), m_mainWindow, m_sockets, m_timers, m_files,
        m_options.downloadsFolder.empty() ? transfer::TransferWindows::defaultDownloadsFolder()
                                          : m_options.downloadsFolder);
    m_dccReceiver =
        std::make_unique<transfer::DccReceiver>(*m_transfers, m_statusWindow->conversation());
    // The engine hands incoming DCC offers to the receiver, which reports to the status
    // conversation.
    m_engine->setDccOffers(*m_dccReceiver);
    m_dccSender =
        std::make_unique<transfer::DccSender>(*m_transfers, *m_connection, m_state, m_files);
    const auto askText = [this](const std::string& text, const std::string& title) {
        return m_questions.askText(text, title);
    };
    // The nick menu sends through the engine's commands, opens chats through chatwith, asks for a
    // nick through the question box and takes its times from local seconds.
    m_nickMenu = std::make_unique<NickMenu>(NickMenu::Services{
        m_engine->commands(), *this, [this](const std::string& nick) { chatwith(nick); },
        [this] { return m_questions.askText("please enter a nick!", "NIck"); },
        &NickMenu::localSecondsNow});
    m_toolbarCommands = std::make_unique<ToolbarCommands>(
        *this, m_boxes, askText, [this](const std::string& nick) { chatwith(nick); });
    m_xdcc = std::make_unique<XdccRequests>(*this, m_boxes, askText);
    m_identity = std::make_unique<IdentityCommands>(
        *this,
        [this](const std::string& text, const std::string& title, const std::string& preset) {
            return m_questions.askSecret(text, title, preset);
        });
    m_textCommands = std::make_unique<TextCommands>(m_mainWindow.frame(), m_fileDialogs, m_boxes,
                                                    m_settings, m_state.fonts);
    createChannelList();
    // Built after every other command object, because each reference in Services dereferences a
    // unique_ptr that must already be set.
    m_actions = std::make_unique<MainWindowActions>(MainWindowActions::Services{
        .mainWindow = m_mainWindow,
        .windows = m_childWindows,
        .state = m_state,
        .frame = *m_frame,
        .connectDialog = *m_connectDialog,
        .connectAttempts = *m_connectAttempts,
        .optionPages = *m_optionPages,
        .engine = *m_engine,
        .connection = *m_connection,
        .textCommands = *m_textCommands,
        .nickMenu = *m_nickMenu,
        .toolbarCommands = *m_toolbarCommands,
        .xdcc = *m_xdcc,
        .identity = *m_identity,
        .dccSender = *m_dccSender,
        .transfers = *m_transfers,
        .aboutBoxes = m_options.boxes,
    });
    // Answers the servers' identification queries for the life of the program, with the nick
    // in the connect dialog.
    m_ident = std::make_unique<irc::IdentResponder>(
        m_sockets, m_timers, settings::SettingsReader(m_settings).identPort(), [this] {
            // The nick is read from the connect dialog at each query, with line breaks removed so
            // it cannot split the reply line.
            return irc::withoutLineBreaks(
                m_connectDialogWidget->text(settings::ConnectDialogView::Box::Nick));
        });
    m_ident->start();
}

// The channel and private windows go first (`m_childWindows` is the last member).
Program::~Program() = default;

void Program::createChannelList() {
    // The list exists from the start, to keep the rows that come while it is closed; its child
    // window is made the first time it opens.
    m_channelListWidget = new channels::ChannelListWindow(m_channelListLink, &m_mainWindow);
    m_channelListWidget->hide();
    // The opener runs on every opening. The sub-window, its flags and its close handler are made
    // only the first time; the title, size, restore, placement and activation are redone each
    // time.
    m_channelListWidget->setOpener([this] {
        if (!m_channelListSubWindow) {
            m_channelListSubWindow = m_childWindows.add(
                m_channelListWidget,
                m_mainWindow.style()->standardIcon(QStyle::SP_FileDialogDetailedView));
            // A fixed size and no maximise box.
            m_channelListSubWindow->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint |
                                                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                   Qt::WindowMinimizeButtonHint |
                                                   Qt::WindowCloseButtonHint);
            // Closed by the user: its rows go; it opens empty the next time.
            m_channelListSubWindow->setOnClosed([this] { m_channelListWidget->list().closed(); });
        }
        m_channelListSubWindow->setWindowTitle(
            QString::fromLatin1(channels::ChannelListWindow::Caption));
        // The fixed size is defined in twips and converted to pixels here.
        m_channelListSubWindow->resize(
            platform::toPixels({0, 0, channels::ChannelListWindow::WidthTwips,
                                channels::ChannelListWindow::HeightTwips})
                .size());
        m_channelListSubWindow->showNormal();
        m_channelListWidget->show();
        m_channelListSubWindow->moveInsideArea();
        m_mainWindow.mdiArea().setActiveSubWindow(m_channelListSubWindow);
    });
    // The engine fills this list whether or not it is shown, and the show-list command opens it.
    m_engine->setChannelList(m_channelListWidget->list());
    m_engine->commands().setShowList([this] { m_channelListWidget->list().showlist(); });
}

bool Program::ChannelListLink::connected() const {
    // Connection status and sending both go straight through the program's connection.
    return program.m_connection->connected();
}

void Program::ChannelListLink::sendLine(const std::string& line) {
    program.m_connection->sendLine(line);
}

bool Program::ChannelListLink::hidesSmallChannels() const {
    // Read afresh on each call, so a changed setting applies at once; only the value 1 hides small
    // channels.
    return settings::SettingsReader(program.m_settings).listUsersCheck() == 1;
}

std::filesystem::path Program::defaultLogsFolder() {
    // Both default folders sit under the user's generic writable data location, turned into a path
    // with Qt's local file-name encoding.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return std::filesystem::path(QFile::encodeName(data).toStdString()) /
           conversation::texts::LogsFolder;
}

std::filesystem::path Program::defaultScrollbackFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return std::filesystem::path(QFile::encodeName(data).toStdString()) /
           conversation::texts::ScrollbackFolder;
}

// Builds the scrollback store and the conversation log on the shared files and timers, using the
// Options folders when set. The scrollback line count and the logging switch are read from m_state
// at each use, so option changes apply without rebuilding. Log messages appear in blue in the
// status conversation.
void Program::createConversationLog() {
    m_scrollback = std::make_unique<conversation::Scrollback>(conversation::Scrollback::Services{
        m_files, m_timers.create(),
        m_options.scrollbackFolder.empty() ? defaultScrollbackFolder()
                                           : m_options.scrollbackFolder,
        [this] { return static_cast<std::size_t>(m_state.scrollbackLines); },
        &conversation::ConversationLog::localNow});
    m_log = std::make_unique<conversation::ConversationLog>(conversation::ConversationLog::Services{
        m_files, m_timers.create(),
        m_options.logsFolder.empty() ? defaultLogsFolder() : m_options.logsFolder,
        [this] { return m_state.logConversations; }, &conversation::ConversationLog::localNow,
        [this](const std::string& text) {
            m_statusWindow->conversation().insertText(
                text, platform::TextStyle::in(platform::colors::Blue));
        }});
}

std::unique_ptr<conversation::ConversationLogView>
Program::loggedView(platform::RichTextView& shown, platform::RichTextView& unstamped,
                    std::function<std::string()> target) {
    // The log name is built at each use from the network name learned so far and the current
    // target, so it follows later changes to either. The unstamped view is the one kept for
    // scrollback.
    auto view = std::make_unique<conversation::ConversationLogView>(
        shown, *m_log, [this, target = std::move(target)] {
            return conversation::LogName{m_logNetwork.name(), target()};
        });
    view->keepScrollback(*m_scrollback, unstamped);
    return view;
}

// Builds the connect dialog widget and its controller, the connect attempts, and the option pages
// that share the dialog's page widget. It then loads the saved options and the server list, along
// with any server and nick from the command line.
void Program::createConnectDialog() {
    m_connectDialogWidget = new settings::ConnectDialogWidget(&m_mainWindow);
    m_connectDialog = std::make_unique<settings::ConnectDialog>(settings::ConnectDialog::Services{
        *m_connectDialogWidget, m_settings, m_secrets, m_boxes, m_statusWindow->conversation(),
        m_state, qEnvironmentVariable("USER").toStdString(),
        [this] { return m_connection->localHostName(); }});
    m_connectAttempts =
        std::make_unique<session::ConnectAttempts>(session::ConnectAttempts::Services{
            *m_connectDialog, *this, m_timers, m_boxes, *m_connection,
            m_statusWindow->conversation(), m_state.connection});
    m_connectDialogWidget->setHandlers({
        .connect = [this] { m_connectDialog->connect(); },
        .cancel = [this] { m_connectDialog->cancel(); },
        .expand = [this] { m_connectDialog->expand(); },
        .collapse = [this] { m_connectDialog->collapse(); },
        .addServer =
            [this] {
                settings::AddServerDialog add(&m_mainWindow, serversFile(), m_options.boxes);
                // Nothing changes unless the add dialog is accepted. The server list is then read
                // again from the file, and its last entry is taken as the one just added, or an
                // empty name if the list is empty.
                if (add.exec() != QDialog::Accepted)
                    return;
                settings::ServerList servers = settings::ServerList::read(serversFile());
                const std::string added =
                    servers.entries().empty() ? std::string() : servers.entries().back().name;
                m_connectDialog->serverAdded(std::move(servers), added,
                                             add.serverPassword().text().toStdString());
            },
        .serverChanged = [this] { m_connectDialog->serverBoxChanged(); },
    });
    m_optionPagesWidget =
        std::make_unique<settings::OptionPagesWidget>(m_connectDialogWidget->pages());
    m_optionPages = std::make_unique<settings::OptionPages>(settings::OptionPages::Services{
        *m_optionPagesWidget, *m_connectDialogWidget, m_settings, m_boxes, *this, m_state});
    m_optionPagesWidget->setHandlers({
        .changed = [this](settings::OptionCheck check) { m_optionPages->changed(check); },
        .registerNick = [this] { m_optionPages->registerNick(); },
        .textEdited = [this](settings::OptionText box) { m_optionPages->textEdited(box); },
    });
    m_optionPages->load();
    // The logs folder shown is the one in use: the Options folder, or the default.
    m_optionPagesWidget->showLogsFolder(QFile::decodeName(QByteArray::fromStdString(
        (m_options.logsFolder.empty() ? defaultLogsFolder() : m_options.logsFolder).string())));
    settings::RunValues run;
    // Host, port and encryption are copied only when a server was named; the nick is copied even
    // when it is empty.
    if (m_commandLine.server) {
        run.serverHost = m_commandLine.server->host;
        run.serverPort = m_commandLine.server->port;
        run.serverEncrypted = m_commandLine.server->encrypted;
    }
    run.nick = m_commandLine.nick;
    m_connectDialog->load(settings::ServerList::read(serversFile()), run);
}

std::filesystem::path Program::serversFile() const {
    // An empty path in Options falls back to the standard server-list file.
    return m_options.serversFile.empty() ? settings::serverListFile() : m_options.serversFile;
}

void Program::start() {
    // Without a window manager a maximised window keeps its size, so it is given the screen's
    // free area first.
    if (QScreen* screen = m_mainWindow.screen())
        m_mainWindow.setGeometry(screen->availableGeometry());
    m_mainWindow.showMaximized();
    // The frame loads its state only after the main window has been shown maximised.
    m_frame->load();
}

void Program::stopConnectRetry() {
    // Retries stop because the connect attempts are told that a connection was made.
    m_connectAttempts->connectionMade();
}

void Program::hideOptionsAndAbout() {
    m_connectDialog->hide();
    // The options are pages of the connect dialog, so hiding that dialog hides them along with the
    // about box.
    m_actions->hideAbout();
}

std::vector<std::string> Program::trustedCertificates(const std::string& host, int port) {
    return m_certificateTrust.fingerprints(host, port);
}

void Program::certificateRefused(const std::string& host, int port,
                                 const platform::CertificateRefusal& refusal) {
    // The refused certificate is passed to m_certificateTrust together with its host and port.
    m_certificateTrust.offer(host, port, refusal);
}

void Program::releaseConnectButton() {
    setPressed(false);
}

bool Program::pressed() const {
    // The connect button's checked state is the pressed state; releasing the button only unchecks
    // it.
    return m_mainWindow.connectAction().isChecked();
}

void Program::setPressed(bool pressed) {
    m_mainWindow.connectAction().setChecked(pressed);
}

void Program::enableServerCommands() {
    // Only the Tools menu's two entries change here; they start disabled in buildMenus.
    m_mainWindow.nickIdentifyAction().setEnabled(true);
    m_mainWindow.operatorAction().setEnabled(true);
}

void Program::disableServerCommands() {
    m_mainWindow.nickIdentifyAction().setEnabled(false);
    m_mainWindow.operatorAction().setEnabled(false);
}

platform::RichTextView* Program::activeChildView() {
    return m_childWindows.activeView();
}

// --- FrameHost ------------------------------------------------------------------------------

int Program::screenHeight() {
    QScreen* screen = m_mainWindow.screen();
    // Returns 0 when the main window has no screen.
    return screen ? screen->geometry().height() : 0;
}

void Program::setBlueNickChecked(bool checked) {
    m_mainWindow.blueNickAction().setChecked(checked);
}

void Program::setShowChecks(const state::ShowOptions& show) {
    // Each Show check mirrors one field of ShowOptions.
    m_mainWindow.showAction(ShowEntry::Join).setChecked(show.join);
    m_mainWindow.showAction(ShowEntry::Kick).setChecked(show.kick);
    m_mainWindow.showAction(ShowEntry::NickChange).setChecked(show.nickChange);
    m_mainWindow.showAction(ShowEntry::Mode).setChecked(show.mode);
    m_mainWindow.showAction(ShowEntry::Leave).setChecked(show.leave);
}

// A server named on the command line is tried at once, before the event loop first turns, so
// that the connection is made while the windows are first painted; connect on start-up waits
// for the retry timer's first tick.
void Program::startConnecting() {
    if (m_commandLine.server)
        m_connectAttempts->startRetriesNow();
    else
        m_connectAttempts->startRetries(session::ConnectAttempts::RetryInterval);
}

// A run that names its server on the command line connects without the dialog.
void Program::showConnectDialog() {
    if (m_commandLine.server) {
        m_statusWindow->conversation().setText(texts::StartingConnection, {});
        startConnecting();
        return;
    }
    m_connectDialog->showModal();
}

void Program::endProgram() {
    // Options can supply how the program ends.
    if (m_options.endProgram)
        m_options.endProgram();
    else
        QCoreApplication::exit(0); // quit() would ask the windows to close first
}

// --- ChannelWindowHost ----------------------------------------------------------------------

bool Program::connected() const {
    return m_connection->connected();
}

void Program::sendLine(const std::string& text) {
    m_connection->sendLine(text);
}

void Program::special(const std::string& command, const std::string& where) {
    // Commands from a channel window are sent in typed form, with `where` naming the window they
    // came from.
    m_engine->commands().special(command, session::CommandForm::Typed, where);
}

std::string Program::nicko() const {
    return m_connection->nicko();
}

int Program::ntsize() const {
    return m_frame->ntsize();
}

void Program::restoreAll(const std::string& caption) {
    m_frame->restoreAll(caption);
}

void Program::chatwith(const std::string& nick) {
    m_chatOpener.chatwith(nick);
}

void Program::popupChannelMenu() {
    // Walks up from the widget under the cursor through its parents to the first conversation
    // view, which adds its text entries to the menu. After the blocking exec those entries are
    // removed and deleted later, so the menu is back to its fixed entries.
    m_childWindows.runPopup([this] {
        QMenu& menu = m_mainWindow.channelMenu();
        const QPoint at = QCursor::pos();
        // Opened over a conversation's text: its Copy and Copy link for this opening only.
        QList<QAction*> added;
        for (QWidget* under = QApplication::widgetAt(at); under; under = under->parentWidget())
            if (auto* view = dynamic_cast<platform::QtConversationView*>(under)) {
                added = view->addTextEntries(menu, at);
                break;
            }
        menu.exec(at);
        for (QAction* action : added) {
            menu.removeAction(action);
            action->deleteLater();
        }
    });
}

void Program::popupNickMenu() {
    m_childWindows.runPopup([this] { m_mainWindow.popupNickMenu(QCursor::pos()); });
}

// Opened by a click on a channel window's emoticon button: just below the button.
void Program::openEmoticonPicker(const std::string& caption) {
    // Uses the cursor position when no button position is found for that caption.
    m_emoticonPicker.open(caption,
                          m_childWindows.belowEmoticonButton(caption).value_or(QCursor::pos()));
}

void Program::showNickRegistration() {
    // Shows the connect dialog without modality and switches its pages to nick registration.
    m_connectDialog->show();
    m_optionPagesWidget->showRegistration();
}

} // namespace parlox::app
