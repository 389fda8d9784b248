#include "app/qt/Program.h"

#include "app/FrameTexts.h"
#include "app/qt/FramePictures.h"
#include "app/qt/HelpWindow.h"
#include "conversation/ChannelWindow.h"
#include "conversation/ConversationLogTexts.h"
#include "conversation/PrivateWindow.h"
#include "conversation/qt/ChannelWindowWidget.h"
#include "conversation/qt/EmoticonPickerWindow.h"
#include "conversation/qt/PrivateWindowWidget.h"
#include "irc/LineSafety.h"
#include "irc/MessageParts.h"
#include "platform/qt/QtListView.h"
#include "platform/qt/QtRichTextView.h"
#include "platform/qt/QtSharedIconStyle.h"
#include "platform/qt/Twips.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsReader.h"
#include "settings/qt/AddServerDialog.h"
#include "settings/qt/ServerListFile.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace parlox::app {

namespace {

// The platform id of the NT family: on Linux the program takes the NT family's sizes.

} // namespace

Program::Program(const CommandLine& commandLine, Options options)
    : m_commandLine(commandLine), m_options(std::move(options)),
      m_privateChatPicture(privateChatPicture()), m_channelPicture(channelPicture()),
      m_frameEntry(conversation::WindowKind::Frame, m_mainWindow.frame()),
      m_dialogEntry(conversation::WindowKind::Dialog, m_dialogFrame),
      m_directory(*this, m_mainWindow.panelStrip(), m_state.layout),
      m_windowPanels(m_mainWindow.panelStrip(), m_directory, m_state.layout),
      m_chatOpener(m_directory, m_mainWindow.panelStrip(), m_state),
      m_boxes(m_options.boxes ? *m_options.boxes : m_qtBoxes),
      m_secrets(m_options.secrets ? *m_options.secrets : m_keychain) {
    // Child windows share the standard icons of their window menus.
    if (!dynamic_cast<platform::QtSharedIconStyle*>(QApplication::style()))
        QApplication::setStyle(new platform::QtSharedIconStyle);

    settings::SettingsReader reader(m_settings);
    m_state.fonts = reader.fontSettings();
    m_state.connection = reader.connectionInfo();
    m_state.show = reader.showOptions();
    m_state.mdi = reader.mdiCheck() != 0;
    m_state.logConversations =
        reader.flag(settings::keys::Logs, settings::keys::LogConversations, false);
    if (!m_commandLine.nick.empty())
        m_state.connection.nick = m_commandLine.nick;

    m_mainWindow.setWindowIcon(m_privateChatPicture);
    platform::QtPanelStrip& strip = m_mainWindow.panelStrip();
    strip.setPictures(m_privateChatPicture, m_channelPicture);
    strip.setOnPanelClicked([this](int index) { m_windowPanels.click(index); });
    strip.setOnPointerMoved([this](int y, int height) { m_windowPanels.pointerMoved(y, height); });

    // Load step 1: the status window. Closing it hides it; its panel shows it again.
    m_statusWidget = new session::StatusWindowWidget;
    m_statusSubWindow =
        addChildWindow(m_statusWidget, m_mainWindow.style()->standardIcon(QStyle::SP_ComputerIcon));
    m_statusFrame = std::make_unique<platform::QtWindowFrame>(m_statusSubWindow);
    m_statusWidget->view().setConversationFont(QString::fromStdString(m_state.fonts.fontName),
                                               m_state.fonts.pointSize());
    m_connection = std::make_unique<session::ServerConnection>(m_sockets.create(), m_timers,
                                                               m_state.connection);
    m_statusWindow = std::make_unique<session::StatusWindow>(
        session::StatusWindow::Controls{*m_statusFrame, m_statusWidget->view(),
                                        m_statusWidget->input()},
        *m_connection, m_timers, m_state, m_directory, *this);
    m_statusWidget->input().setOnFocusIn([this] { m_statusWindow->inputFocused(); });

    m_directory.add(m_frameEntry);
    m_directory.add(*m_statusWindow);
    m_directory.add(m_dialogEntry);
    m_windowPanels.addStatusPanel();

    m_statusWindow->load(reader);
    createConversationLog();
    createConnectDialog();
    m_engine = std::make_unique<session::ProtocolEngine>(*m_statusWindow, m_directory, *this,
                                                         m_boxes, m_state);
    // The logs learn the network's name from the server's lines before the engine takes them.
    m_statusWindow->setLineHandler([this](const std::string& line) {
        m_logNetwork.serverLine(line);
        m_engine->dispatcher().msghandler(line);
    });
    m_frame =
        std::make_unique<Frame>(m_state, m_settings, m_boxes, m_directory, *m_statusWindow, *this);
    m_transfers = std::make_unique<transfer::TransferWindows>(
        m_mainWindow.mdiArea(), m_mainWindow, m_sockets, m_files,
        m_options.downloadsFolder.empty() ? transfer::TransferWindows::defaultDownloadsFolder()
                                          : m_options.downloadsFolder);
    m_dccReceiver =
        std::make_unique<transfer::DccReceiver>(*m_transfers, m_statusWindow->conversation());
    m_engine->setDccOffers(*m_dccReceiver);
    m_dccSender =
        std::make_unique<transfer::DccSender>(*m_transfers, *m_connection, m_state, m_files);
    m_nickMenu = std::make_unique<NickMenu>(NickMenu::Services{
        m_engine->commands(), *this, [this](const std::string& nick) { chatwith(nick); },
        [this] { return askText("please enter a nick!", "NIck"); }, &NickMenu::localSecondsNow});
    m_toolbarCommands = std::make_unique<ToolbarCommands>(
        *this, m_boxes,
        [this](const std::string& text, const std::string& title) { return askText(text, title); },
        [this](const std::string& nick) { chatwith(nick); });
    m_xdcc = std::make_unique<XdccRequests>(
        *this, m_boxes,
        [this](const std::string& text, const std::string& title) { return askText(text, title); });
    m_identity = std::make_unique<IdentityCommands>(
        *this, [this](const std::string& text, const std::string& title,
                      const std::string& preset) { return askSecret(text, title, preset); });
    m_textCommands = std::make_unique<TextCommands>(m_mainWindow.frame(), m_fileDialogs, m_boxes,
                                                    m_settings, m_state.fonts);
    createChannelList();
    wireMenus();
    // Answers the servers' identification queries for the life of the program, with the nick
    // in the connect dialog.
    m_ident = std::make_unique<irc::IdentResponder>(
        m_sockets, m_timers, settings::SettingsReader(m_settings).identPort(), [this] {
            return irc::withoutLineBreaks(
                m_connectDialogWidget->text(settings::ConnectDialogView::Box::Nick));
        });
    m_ident->start();
}

void Program::createChannelList() {
    // The list exists from the start, to keep the rows that come while it is closed; its child
    // window is made the first time it opens.
    m_channelListWidget = new channels::ChannelListWindow(m_channelListLink, &m_mainWindow);
    m_channelListWidget->hide();
    m_channelListWidget->setOpener([this] {
        if (!m_channelListSubWindow) {
            m_channelListSubWindow = addChildWindow(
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
        m_channelListSubWindow->resize(
            platform::toPixels({0, 0, channels::ChannelListWindow::WidthTwips,
                                channels::ChannelListWindow::HeightTwips})
                .size());
        m_channelListSubWindow->showNormal();
        m_channelListWidget->show();
        m_channelListSubWindow->moveInsideArea();
        m_mainWindow.mdiArea().setActiveSubWindow(m_channelListSubWindow);
    });
    m_engine->setChannelList(m_channelListWidget->list());
    m_engine->commands().setShowList([this] { m_channelListWidget->list().showlist(); });
}

bool Program::ChannelListLink::connected() const {
    return program.m_connection->connected();
}

void Program::ChannelListLink::sendLine(const std::string& line) {
    program.m_connection->sendLine(line);
}

bool Program::ChannelListLink::hidesSmallChannels() const {
    return settings::SettingsReader(program.m_settings).listUsersCheck() == 1;
}

Program::~Program() {
    // The conversation windows go before the directory they are listed in, and their widgets
    // (which live on with the main window a little longer) stop forwarding to them first.
    std::vector<QWidget*> freeWindows;
    for (auto& [window, conversation] : m_conversations) {
        window->disconnect(&m_mainWindow);
        if (auto* child = dynamic_cast<platform::QtChildWindow*>(window))
            child->setOnClosed({});
        else
            freeWindows.push_back(window);
        if (conversation.detach)
            conversation.detach();
    }
    m_conversations.clear();
    // Free windows have no parent to take them along.
    for (QWidget* window : freeWindows)
        delete window;
}

std::filesystem::path Program::defaultLogsFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return std::filesystem::path(QFile::encodeName(data).toStdString()) /
           conversation::texts::LogsFolder;
}

void Program::createConversationLog() {
    m_log = std::make_unique<conversation::ConversationLog>(conversation::ConversationLog::Services{
        m_files, m_timers.create(),
        m_options.logsFolder.empty() ? defaultLogsFolder() : m_options.logsFolder,
        [this] { return m_state.logConversations; }, &conversation::ConversationLog::localNow,
        [this](const std::string& text) {
            platform::TextStyle blue;
            blue.foreground = platform::colors::Blue;
            m_statusWindow->conversation().insertText(text, blue);
        }});
}

std::unique_ptr<conversation::ConversationLogView>
Program::loggedView(platform::RichTextView& shown, std::function<conversation::LogName()> name) {
    return std::make_unique<conversation::ConversationLogView>(shown, *m_log, std::move(name));
}

void Program::createConnectDialog() {
    m_connectDialogWidget = new settings::ConnectDialogWidget(&m_mainWindow);
    m_connectDialog = std::make_unique<settings::ConnectDialog>(settings::ConnectDialog::Services{
        *m_connectDialogWidget, *this, m_timers, m_settings, m_secrets, m_boxes, *m_connection,
        m_statusWindow->conversation(), m_state, qEnvironmentVariable("USER").toStdString()});
    m_connectDialogWidget->setHandlers({
        .connect = [this] { m_connectDialog->connect(); },
        .cancel = [this] { m_connectDialog->cancel(); },
        .expand = [this] { m_connectDialog->expand(); },
        .collapse = [this] { m_connectDialog->collapse(); },
        .addServer =
            [this] {
                settings::AddServerDialog add(&m_mainWindow, serversFile(), m_options.boxes);
                add.exec();
            },
    });
    m_optionPagesWidget =
        std::make_unique<settings::OptionPagesWidget>(m_connectDialogWidget->pages());
    m_optionPages = std::make_unique<settings::OptionPages>(settings::OptionPages::Services{
        *m_optionPagesWidget, *m_connectDialogWidget, m_settings, m_boxes, *this, m_state});
    m_optionPagesWidget->setHandlers({
        .changed = [this](settings::OptionCheck check) { m_optionPages->changed(check); },
        .registerNick = [this] { m_optionPages->registerNick(); },
    });
    m_optionPages->load();
    m_optionPagesWidget->showLogsFolder(QFile::decodeName(QByteArray::fromStdString(
        (m_options.logsFolder.empty() ? defaultLogsFolder() : m_options.logsFolder).string())));
    settings::RunValues run;
    if (m_commandLine.server) {
        run.serverHost = m_commandLine.server->host;
        run.serverPort = m_commandLine.server->port;
        run.serverEncrypted = m_commandLine.server->encrypted;
    }
    run.nick = m_commandLine.nick;
    m_connectDialog->load(settings::ServerList::read(serversFile()), run);
}

std::filesystem::path Program::serversFile() const {
    return m_options.serversFile.empty() ? settings::serverListFile() : m_options.serversFile;
}

void Program::wireMenus() {
    QAction& connect = m_mainWindow.connectAction();
    QObject::connect(&connect, &QAction::triggered, &m_mainWindow,
                     [this] { m_connectDialog->connectButtonClicked(); });
    QObject::connect(&m_mainWindow.optionsAction(), &QAction::triggered, &m_mainWindow,
                     [this] { m_connectDialog->showModal(); });
    QObject::connect(&m_mainWindow.optionsButton(), &QAction::triggered, &m_mainWindow,
                     [this] { m_connectDialog->show(); });
    // "rooms": the command "List", which opens the channel list and asks the server for it.
    QObject::connect(&m_mainWindow.roomsAction(), &QAction::triggered, &m_mainWindow,
                     [this] { m_engine->commands().special("List", session::CommandForm::Bare); });
    m_mainWindow.setOnCloseRequest(
        [this](CloseReason reason) { return m_frame->closeRequested(reason); });
    for (QAction* save : {&m_mainWindow.saveTextAction(), &m_mainWindow.channelSaveTextAction()})
        QObject::connect(save, &QAction::triggered, &m_mainWindow,
                         [this] { m_textCommands->saveText(activeChildView()); });
    for (QAction* fonts : {&m_mainWindow.fontsAction(), &m_mainWindow.channelFontsAction()})
        QObject::connect(fonts, &QAction::triggered, &m_mainWindow,
                         [this] { m_textCommands->chooseFont(); });
    for (const auto& [command, action] : m_mainWindow.nickCommandActions())
        QObject::connect(action, &QAction::triggered, &m_mainWindow, [this, command = command] {
            // The channel of the window the menu was opened over.
            conversation::DirectoryWindow* window =
                directoryWindowOf(m_mainWindow.mdiArea().activeSubWindow());
            const std::string channel =
                window ? irc::getchannel(window->frame().caption()) : std::string();
            m_nickMenu->run(command, m_state.globalListMenu, channel);
        });
    QObject::connect(&m_mainWindow.nickSendAction(), &QAction::triggered, &m_mainWindow,
                     [this] { m_dccSender->send(); });
    QObject::connect(&m_mainWindow.xdccDownloadAction(), &QAction::triggered, &m_mainWindow,
                     [this] { m_xdcc->download(m_state.globalListMenu); });
    QObject::connect(&m_mainWindow.xdccListAction(), &QAction::triggered, &m_mainWindow,
                     [this] { m_xdcc->list(m_state.globalListMenu); });
    QObject::connect(&m_mainWindow.xdccRemoveAction(), &QAction::triggered, &m_mainWindow,
                     [this] { m_xdcc->remove(m_state.globalListMenu); });
    QObject::connect(&m_mainWindow.dccButton(), &QAction::triggered, &m_mainWindow,
                     [this] { m_dccSender->dccButton(); });
    QObject::connect(&m_mainWindow.joinButton(), &QAction::triggered, &m_mainWindow,
                     [this] { m_toolbarCommands->join(); });
    QObject::connect(&m_mainWindow.chatButton(), &QAction::triggered, &m_mainWindow,
                     [this] { m_toolbarCommands->chat(); });
    QObject::connect(&m_mainWindow.folderButton(), &QAction::triggered, &m_mainWindow,
                     [this] { m_transfers->openDownloadsFolder(); });
    QObject::connect(&m_mainWindow.exitAction(), &QAction::triggered, &m_mainWindow,
                     [this] { m_frame->exitall(); });
    for (ShowEntry entry : {ShowEntry::Join, ShowEntry::Kick, ShowEntry::NickChange,
                            ShowEntry::Mode, ShowEntry::Leave}) {
        QAction& action = m_mainWindow.showAction(entry);
        QObject::connect(&action, &QAction::triggered, &m_mainWindow,
                         [this, entry, &action] { action.setChecked(m_frame->flipShow(entry)); });
    }
    QAction& blueNick = m_mainWindow.blueNickAction();
    QObject::connect(&blueNick, &QAction::triggered, &m_mainWindow,
                     [this, &blueNick] { blueNick.setChecked(m_optionPages->flipBlueNick()); });
    for (QAction* identify :
         {&m_mainWindow.nickIdentifyAction(), &m_mainWindow.channelNickIdentifyAction()})
        QObject::connect(identify, &QAction::triggered, &m_mainWindow,
                         [this] { m_identity->identifyNick(); });
    QObject::connect(&m_mainWindow.operatorAction(), &QAction::triggered, &m_mainWindow,
                     [this] { m_identity->becomeOperator(); });
    QObject::connect(&m_mainWindow.channelOptionsAction(), &QAction::triggered, &m_mainWindow,
                     [this] { m_connectDialog->showModal(); });
    for (QAction* help : {&m_mainWindow.helpAction(), &m_mainWindow.helpButton()})
        QObject::connect(help, &QAction::triggered, &m_mainWindow, [this] { showHelp(); });
    QObject::connect(&m_mainWindow.aboutAction(), &QAction::triggered, &m_mainWindow,
                     [this] { showAbout(); });
    // A window arranged by the Window menu keeps the size it is given, as one restored from
    // the panel strip does.
    m_mainWindow.setNormalSizeOf([this](QMdiSubWindow* child) {
        if (conversation::DirectoryWindow* window = directoryWindowOf(child))
            return m_frame->normalSize(*window);
        return platform::toTwips(QRect(QPoint(0, 0), child->size()));
    });
    m_mainWindow.setOnArranging([this](bool on) {
        if (on) {
            m_stripActiveBeforeArranging = m_state.layout.panelStripActive;
            m_state.layout.panelStripActive = true;
        } else {
            m_state.layout.panelStripActive = m_stripActiveBeforeArranging;
        }
    });
}

void Program::start() {
    // Without a window manager a maximised window keeps its size, so it is given the screen's
    // free area first.
    if (QScreen* screen = m_mainWindow.screen())
        m_mainWindow.setGeometry(screen->availableGeometry());
    m_mainWindow.showMaximized();
    m_frame->load();
}

void Program::stopConnectRetry() {
    m_connectDialog->connectionMade();
}

void Program::hideOptionsAndAbout() {
    m_connectDialog->hide();
    if (m_aboutBox)
        m_aboutBox->hide();
}

void Program::showHelp() {
    if (!m_helpWindow)
        m_helpWindow = HelpWindow::open(&m_mainWindow);
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

void Program::showAbout() {
    const session::ServerConnection& server = *m_connection;
    if (!m_aboutBox)
        m_aboutBox = new AboutBox(server.localIP(), server.localHostName(), &m_mainWindow,
                                  AboutBox::Services{m_options.boxes});
    else
        m_aboutBox->setAddresses(server.localIP(), server.localHostName());
    m_aboutBox->show();
    m_aboutBox->raise();
    m_aboutBox->activateWindow();
}

std::vector<std::string> Program::trustedCertificates(const std::string& host, int port) {
    return m_certificateTrust.fingerprints(host, port);
}

void Program::certificateRefused(const std::string& host, int port,
                                 const platform::CertificateRefusal& refusal) {
    m_certificateTrust.offer(host, port, refusal);
}

void Program::releaseConnectButton() {
    setPressed(false);
}

bool Program::pressed() const {
    return m_mainWindow.connectAction().isChecked();
}

void Program::setPressed(bool pressed) {
    m_mainWindow.connectAction().setChecked(pressed);
}

void Program::closeChannelWindows() {
    for (std::size_t number = m_directory.count(); number-- > 0;) {
        auto* window = dynamic_cast<conversation::ChannelWindow*>(&m_directory.at(number));
        if (!window)
            continue;
        // The product channel's window, too: the user has left every channel.
        window->channelLeft();
        if (QMdiSubWindow* child = subWindowOf(*window))
            child->close();
    }
}

void Program::enableServerCommands() {
    m_mainWindow.nickIdentifyAction().setEnabled(true);
    m_mainWindow.operatorAction().setEnabled(true);
}

void Program::disableServerCommands() {
    m_mainWindow.nickIdentifyAction().setEnabled(false);
    m_mainWindow.operatorAction().setEnabled(false);
}

platform::RichTextView* Program::activeChildView() {
    conversation::DirectoryWindow* window =
        directoryWindowOf(m_mainWindow.mdiArea().activeSubWindow());
    return window ? window->view() : nullptr;
}

conversation::DirectoryWindow* Program::directoryWindowOf(QMdiSubWindow* child) {
    if (!child)
        return nullptr;
    if (child == m_statusSubWindow)
        return m_statusWindow.get();
    auto found = m_conversations.find(child);
    return found == m_conversations.end() ? nullptr : found->second.window.get();
}

QMdiSubWindow* Program::subWindowOf(conversation::DirectoryWindow& window) {
    auto* frame = dynamic_cast<platform::QtWindowFrame*>(&window.frame());
    return frame ? qobject_cast<QMdiSubWindow*>(frame->widget()) : nullptr;
}

// --- FrameHost ------------------------------------------------------------------------------

int Program::screenHeight() {
    QScreen* screen = m_mainWindow.screen();
    return screen ? screen->geometry().height() : 0;
}

void Program::setBlueNickChecked(bool checked) {
    m_mainWindow.blueNickAction().setChecked(checked);
}

void Program::setShowChecks(const state::ShowOptions& show) {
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
        m_connectDialog->startRetriesNow();
    else
        m_connectDialog->startRetries(settings::ConnectDialog::RetryInterval);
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

void Program::special(const std::string& command) {
    m_engine->commands().special(command, session::CommandForm::Typed);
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
    runPopup([this] { m_mainWindow.channelMenu().exec(QCursor::pos()); });
}

void Program::openEmoticonPicker(const std::string& caption) {
    // Opened by a click on a channel window's emoticon button: just below the button.
    QPoint place = QCursor::pos();
    for (const auto& [window, conversation] : m_conversations) {
        auto* child = qobject_cast<QMdiSubWindow*>(window);
        auto* widget =
            child ? dynamic_cast<conversation::ChannelWindowWidget*>(child->widget()) : nullptr;
        if (widget && conversation.window->frame().caption() == caption) {
            const QLabel& button = widget->emoticonButton();
            place = button.mapToGlobal(QPoint(0, button.height()));
            break;
        }
    }
    showEmoticonPicker(caption, place);
}

std::optional<std::string> Program::askText(const std::string& text, const std::string& title) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(&m_mainWindow, QString::fromStdString(title),
                              QString::fromStdString(text), QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return answer.toStdString();
}

std::optional<std::string> Program::askSecret(const std::string& text, const std::string& title,
                                              const std::string& preset) {
    bool ok = false;
    const QString answer = QInputDialog::getText(&m_mainWindow, QString::fromStdString(title),
                                                 QString::fromStdString(text), QLineEdit::Password,
                                                 QString::fromStdString(preset), &ok);
    if (!ok)
        return std::nullopt;
    return answer.toStdString();
}

void Program::showNickRegistration() {
    m_connectDialog->show();
    m_optionPagesWidget->showRegistration();
}

void Program::PrivateWindowLink::sendFile(const std::string& nick) {
    program.m_dccSender->sendFile(nick);
}

void Program::PrivateWindowLink::openEmoticonPicker(const std::string& caption) {
    program.showEmoticonPicker(caption, std::nullopt);
}

void Program::showEmoticonPicker(const std::string& caption, std::optional<QPoint> place) {
    if (!m_emoticonPickerWindow)
        m_emoticonPickerWindow = new conversation::EmoticonPickerWindow(
            [this](int picture) { m_emoticonPicker.pasteicon(picture); }, &m_mainWindow);
    m_emoticonPicker.opened(caption);
    QWidget& picker = *m_emoticonPickerWindow;
    if (place) {
        // Kept on the screen.
        QRect shown(*place, picker.frameGeometry().size());
        if (QScreen* screen = QGuiApplication::screenAt(*place)) {
            const QRect area = screen->availableGeometry();
            shown.moveRight(std::min(shown.right(), area.right()));
            shown.moveBottom(std::min(shown.bottom(), area.bottom()));
        }
        picker.move(shown.topLeft());
    }
    picker.show();
    picker.raise();
}

void Program::popupNickMenu() {
    runPopup([this] { m_mainWindow.popupNickMenu(QCursor::pos()); });
}

void Program::runPopup(const std::function<void()>& popup) {
    ++m_openPopups;
    popup();
    if (--m_openPopups > 0)
        return;
    for (const QPointer<QWidget>& child : std::exchange(m_closedDuringPopup, {}))
        if (child)
            child->deleteLater();
}

// --- WindowOpener ---------------------------------------------------------------------------

platform::QtChildWindow* Program::addChildWindow(QWidget* widget, const QIcon& icon) {
    auto* child = new platform::QtChildWindow(widget);
    m_mainWindow.mdiArea().addSubWindow(child);
    child->setWindowIcon(icon);
    return child;
}

void Program::keep(platform::QtChildWindow* child, Conversation conversation,
                   std::function<void()> closing) {
    list(child, std::move(conversation));
    child->setOnClosed([this, child, closing = std::move(closing)] {
        if (closing)
            closing();
        conversationClosed(child);
    });
}

void Program::list(QWidget* window, Conversation conversation) {
    m_conversations[window] = std::move(conversation);
    QObject::connect(window, &QObject::destroyed, &m_mainWindow, [this, window] {
        auto found = m_conversations.find(window);
        if (found == m_conversations.end())
            return;
        if (found->second.detach)
            found->second.detach();
        m_directory.remove(*found->second.window);
        m_conversations.erase(found);
    });
}

void Program::conversationClosed(QWidget* child) {
    auto found = m_conversations.find(child);
    if (found == m_conversations.end())
        return;
    m_directory.remove(*found->second.window);
    // Deleted from the event loop, not while a handler (or a pop-up menu over the window) may
    // still hold the window.
    if (m_openPopups > 0)
        m_closedDuringPopup.emplace_back(child);
    else
        child->deleteLater();
}

conversation::ChannelWindow& Program::createChannelWindow() {
    auto* widget = new conversation::ChannelWindowWidget;
    widget->view().setConversationFont(QString::fromStdString(m_state.fonts.fontName),
                                       m_state.fonts.pointSize());
    platform::QtChildWindow* child = addChildWindow(widget, m_channelPicture);
    child->setGeometry(platform::toPixels(conversation::ChannelWindow::DesignGeometry));
    Conversation conversation;
    conversation.frame = std::make_unique<platform::QtWindowFrame>(child);
    // A channel window's tag is its channel.
    conversation.logView = loggedView(widget->view(), [this, frame = conversation.frame.get()] {
        return conversation::LogName{m_logNetwork.name(), frame->tag()};
    });
    auto window = std::make_unique<conversation::ChannelWindow>(
        conversation::ChannelWindow::Controls{*conversation.frame, *conversation.logView,
                                              widget->nickList(), widget->input()},
        m_state, m_mainWindow.panelStrip(), *this);
    conversation::ChannelWindow& result = *window;
    widget->attach(result, *child);
    conversation.window = std::move(window);
    conversation.detach = [guarded = QPointer(widget)] {
        if (guarded)
            guarded->detach();
    };
    // The widget tells the window itself that it closes.
    keep(child, std::move(conversation), {});
    result.load();
    return result;
}

conversation::PrivateWindow& Program::createPrivateWindow() {
    auto* widget = new conversation::PrivateWindowWidget;
    widget->view().setConversationFont(QString::fromStdString(m_state.fonts.fontName),
                                       m_state.fonts.pointSize());
    // Inside the main window with a panel, or a free window with its own task-bar entry.
    platform::QtChildWindow* child =
        m_state.mdi ? addChildWindow(widget, m_privateChatPicture) : nullptr;
    QWidget* window = child ? static_cast<QWidget*>(child) : widget;
    if (!child)
        widget->setWindowIcon(m_privateChatPicture);
    window->resize(platform::toPixels(conversation::PrivateWindow::NormalSize).size());
    Conversation conversation;
    conversation.frame = std::make_unique<platform::QtWindowFrame>(window);
    conversation.host = std::make_unique<PrivateWindowLink>(*this, *window);
    // A private window's caption is its correspondent's nick.
    conversation.logView = loggedView(widget->view(), [this, frame = conversation.frame.get()] {
        return conversation::LogName{m_logNetwork.name(), frame->caption()};
    });
    auto behaviour = std::make_unique<conversation::PrivateWindow>(
        conversation::PrivateWindow::Controls{*conversation.frame, *conversation.logView,
                                              widget->input()},
        m_state, m_mainWindow.panelStrip(), *this, *conversation.host, m_timers.create());
    conversation::PrivateWindow& result = *behaviour;
    widget->attach(result, child);
    conversation.window = std::move(behaviour);
    conversation.detach = [guarded = QPointer<QWidget>(widget)] {
        // A free window is listed out while it is destroyed itself: no longer a widget to
        // detach then.
        if (auto* alive = dynamic_cast<conversation::PrivateWindowWidget*>(guarded.data()))
            alive->detach();
    };
    // The widget tells the window itself that it closes.
    if (child) {
        keep(child, std::move(conversation), {});
    } else {
        list(widget, std::move(conversation));
        widget->setOnClosed([this, widget] { conversationClosed(widget); });
    }
    result.resized();
    return result;
}

bool Program::PrivateWindowLink::ask(const std::string& text) {
    return program.m_boxes.ask(text);
}

void Program::PrivateWindowLink::inform(const std::string& text) {
    program.m_boxes.inform(text);
}

void Program::PrivateWindowLink::showMainWindow() {
    program.m_mainWindow.show();
    program.m_mainWindow.raise();
    program.m_mainWindow.activateWindow();
}

std::optional<std::string> Program::PrivateWindowLink::chooseSaveName() {
    platform::SaveDialogResult chosen =
        program.m_fileDialogs.showSaveDialog(&window, platform::Centring::OverOwner);
    if (chosen.count == 0)
        return std::nullopt;
    return chosen.folder + chosen.names.front();
}

} // namespace parlox::app
