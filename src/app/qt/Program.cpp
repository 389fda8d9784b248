#include "app/qt/Program.h"

#include "app/FrameTexts.h"
#include "app/qt/FramePictures.h"
#include "conversation/ChannelWindow.h"
#include "conversation/PrivateWindow.h"
#include "conversation/qt/ChannelWindowWidget.h"
#include "platform/qt/QtListView.h"
#include "platform/qt/QtRichTextView.h"
#include "platform/qt/Twips.h"
#include "settings/SettingsReader.h"

#include <QApplication>
#include <QCursor>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>

namespace parlox::app {

namespace {

// The platform id of the NT family: on Linux the program takes the NT family's sizes.
constexpr int NtPlatformId = 2;

} // namespace

Program::Program(const CommandLine& commandLine, Options options)
    : m_commandLine(commandLine), m_options(std::move(options)),
      m_frameEntry(protocol::WindowKind::Frame, m_mainWindow.frame()),
      m_dialogEntry(protocol::WindowKind::Dialog, m_dialogFrame),
      m_directory(*this, m_mainWindow.panelStrip(), m_state.layout),
      m_windowPanels(m_mainWindow.panelStrip(), m_directory, m_state.layout),
      m_chatOpener(m_directory, m_mainWindow.panelStrip(), m_state),
      m_boxes(m_options.boxes ? *m_options.boxes : m_qtBoxes) {
    settings::SettingsReader reader(m_settings);
    m_state.fonts = reader.fontSettings();
    m_state.connection = reader.connectionInfo();
    m_state.show = reader.showOptions();
    m_state.mdi = reader.mdiCheck() != 0;
    if (!m_commandLine.nick.empty())
        m_state.connection.nick = m_commandLine.nick;

    m_mainWindow.setWindowIcon(privateChatPicture());
    platform::QtPanelStrip& strip = m_mainWindow.panelStrip();
    strip.setPictures(privateChatPicture(), channelPicture());
    strip.setOnPanelClicked([this](int index) { m_windowPanels.click(index); });
    strip.setOnPointerMoved([this](int y, int height) { m_windowPanels.pointerMoved(y, height); });

    // Load step 1: the status window.
    m_statusWidget = new protocol::StatusWindowWidget;
    m_statusSubWindow = m_mainWindow.mdiArea().addSubWindow(m_statusWidget);
    m_statusSubWindow->setWindowIcon(m_mainWindow.style()->standardIcon(QStyle::SP_ComputerIcon));
    m_statusFrame = std::make_unique<platform::QtWindowFrame>(m_statusSubWindow);
    m_statusWidget->view().setConversationFont(QString::fromStdString(m_state.fonts.fontName),
                                               m_state.fonts.pointSize());
    m_statusWindow = std::make_unique<protocol::StatusWindow>(
        protocol::StatusWindow::Controls{*m_statusFrame, m_statusWidget->view(),
                                         m_statusWidget->input()},
        m_sockets.create(), m_timers, m_state, m_directory, *this);
    m_statusWidget->input().setOnFocusIn([this] { m_statusWindow->inputFocused(); });

    m_directory.add(m_frameEntry);
    m_directory.add(*m_statusWindow);
    m_directory.add(m_dialogEntry);
    m_windowPanels.addStatusPanel();

    m_statusWindow->load(reader);
    m_engine = std::make_unique<protocol::ProtocolEngine>(*m_statusWindow, m_directory, *this,
                                                          m_boxes, m_state);
    m_frame =
        std::make_unique<Frame>(m_state, m_settings, m_boxes, m_directory, *m_statusWindow, *this);
    wireMenus();
}

Program::~Program() {
    // The conversation windows go before the directory they are listed in, and their widgets
    // (which live on with the main window a little longer) stop forwarding to them first.
    for (auto& [subWindow, kept] : m_conversations) {
        subWindow->disconnect(&m_mainWindow);
        if (kept.detach)
            kept.detach();
    }
    m_conversations.clear();
}

void Program::wireMenus() {
    m_mainWindow.setOnCloseRequest(
        [this](CloseReason reason) { return m_frame->closeRequested(reason); });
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
                     [this, &blueNick] { blueNick.setChecked(m_frame->flipBlueNick()); });
    // A window arranged by the Window menu keeps the size it is given, as one restored from
    // the panel strip does.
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

void Program::connectFromCommandLine() {
    if (!m_commandLine.server)
        return;
    const ServerAddress& server = *m_commandLine.server;
    protocol::StatusWindow& status = *m_statusWindow;
    std::string nick = m_state.connection.nick.empty() ? "guest" : m_state.connection.nick;
    std::string realName = m_state.connection.realname.empty() ? nick : m_state.connection.realname;
    status.setNicko(nick);
    status.setUser(nick + " " + status.server().localHostName() + " " + server.host + " :" +
                   realName);
    status.connectTo(server.host, server.port);
}

void Program::releaseConnectButton() {
    m_mainWindow.connectAction().setChecked(false);
}

platform::RichTextView* Program::activeChildView() {
    QMdiSubWindow* active = m_mainWindow.mdiArea().activeSubWindow();
    if (!active)
        return nullptr;
    for (std::size_t number = 0; number < m_directory.count(); ++number) {
        protocol::DirectoryWindow& window = m_directory.at(number);
        auto* frame = dynamic_cast<platform::QtWindowFrame*>(&window.frame());
        if (frame && frame->widget() == active)
            return window.view();
    }
    return nullptr;
}

QMdiSubWindow* Program::subWindowOf(protocol::DirectoryWindow& window) {
    auto* frame = dynamic_cast<platform::QtWindowFrame*>(&window.frame());
    return frame ? qobject_cast<QMdiSubWindow*>(frame->widget()) : nullptr;
}

// --- FrameHost ------------------------------------------------------------------------------

std::optional<int> Program::platformId() {
    return NtPlatformId;
}

int Program::screenHeight() {
    QScreen* screen = m_mainWindow.screen();
    return screen ? screen->geometry().height() : 0;
}

void Program::setBlueNickChecked(bool checked) {
    m_mainWindow.blueNickAction().setChecked(checked);
}

void Program::setShowChecks(const settings::ShowOptions& show) {
    m_mainWindow.showAction(ShowEntry::Join).setChecked(show.join);
    m_mainWindow.showAction(ShowEntry::Kick).setChecked(show.kick);
    m_mainWindow.showAction(ShowEntry::NickChange).setChecked(show.nickChange);
    m_mainWindow.showAction(ShowEntry::Mode).setChecked(show.mode);
    m_mainWindow.showAction(ShowEntry::Leave).setChecked(show.leave);
}

// The connect dialog and its retry timer do not exist yet: the command line's server is the
// only one the program can connect to.
void Program::startConnecting() {
    m_mainWindow.connectAction().setChecked(true);
    connectFromCommandLine();
}

void Program::showConnectDialog() {
    connectFromCommandLine();
}

void Program::endProgram() {
    if (m_options.endProgram)
        m_options.endProgram();
    else
        QCoreApplication::exit(0); // quit() would ask the windows to close first
}

// --- ChannelWindowHost ----------------------------------------------------------------------

bool Program::connected() const {
    return m_statusWindow->connected();
}

void Program::sendLine(const std::string& text) {
    m_statusWindow->sendLine(text);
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
    m_mainWindow.channelMenu().exec(QCursor::pos());
}

void Program::popupNickMenu() {
    m_mainWindow.popupNickMenu(QCursor::pos());
}

// --- WindowOpener ---------------------------------------------------------------------------

void Program::keep(std::unique_ptr<protocol::DirectoryWindow> window, QMdiSubWindow* subWindow,
                   std::function<void()> detach) {
    m_conversations[subWindow] = Kept{std::move(window), std::move(detach)};
    QObject::connect(subWindow, &QObject::destroyed, &m_mainWindow, [this, subWindow] {
        auto found = m_conversations.find(subWindow);
        if (found == m_conversations.end())
            return;
        if (found->second.detach)
            found->second.detach();
        m_directory.remove(*found->second.window);
        m_conversations.erase(found);
    });
}

platform::QtRichTextView* Program::newConversationView() {
    auto* view = new platform::QtRichTextView;
    view->setConversationFont(QString::fromStdString(m_state.fonts.fontName),
                              m_state.fonts.pointSize());
    return view;
}

conversation::ChannelWindow& Program::createChannelWindow() {
    auto* widget = new conversation::ChannelWindowWidget;
    widget->view().setConversationFont(QString::fromStdString(m_state.fonts.fontName),
                                       m_state.fonts.pointSize());
    QMdiSubWindow* subWindow = m_mainWindow.mdiArea().addSubWindow(widget);
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    subWindow->setWindowIcon(channelPicture());
    subWindow->setGeometry(platform::toPixels(conversation::ChannelWindow::DesignGeometry));
    auto* frame = new platform::QtWindowFrame(subWindow); // owned by the sub-window
    auto window = std::make_unique<conversation::ChannelWindow>(
        conversation::ChannelWindow::Controls{*frame, widget->view(), widget->nickList(),
                                              widget->input()},
        m_state, m_mainWindow.panelStrip(), *this);
    conversation::ChannelWindow& result = *window;
    widget->attach(result, *subWindow);
    QPointer<conversation::ChannelWindowWidget> guarded(widget);
    keep(std::move(window), subWindow, [guarded] {
        if (guarded)
            guarded->detach();
    });
    result.load();
    return result;
}

conversation::PrivateWindow& Program::createPrivateWindow() {
    auto* view = newConversationView();
    QMdiSubWindow* subWindow = m_mainWindow.mdiArea().addSubWindow(view);
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    subWindow->setWindowIcon(privateChatPicture());
    subWindow->resize(600, 400);
    auto* frame = new platform::QtWindowFrame(subWindow); // owned by the sub-window
    auto window = std::make_unique<conversation::PrivateWindow>(*frame, *view, m_state);
    conversation::PrivateWindow& result = *window;
    keep(std::move(window), subWindow, {});
    return result;
}

} // namespace parlox::app
