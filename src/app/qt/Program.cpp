#include "app/qt/Program.h"

#include "app/FrameTexts.h"
#include "conversation/ChannelWindow.h"
#include "conversation/PrivateWindow.h"
#include "platform/qt/QtListView.h"
#include "platform/qt/QtRichTextView.h"
#include "settings/SettingsReader.h"

#include <QGridLayout>
#include <QMdiSubWindow>

namespace parlox::app {

namespace {

constexpr int StatusWindowWidth = 10350; // twips
constexpr int StatusWindowHeight = 4575;

} // namespace

Program::Program(const CommandLine& commandLine)
    : m_commandLine(commandLine), m_frameEntry(protocol::WindowKind::Frame, m_mainWindow.frame()),
      m_dialogEntry(protocol::WindowKind::Dialog, m_dialogFrame),
      m_directory(*this, m_mainWindow.panelStrip(), m_state.layout) {
    settings::SettingsReader reader(m_settings);
    m_state.fonts = reader.fontSettings();
    m_state.connection = reader.connectionInfo();
    m_state.show = reader.showOptions();
    m_state.mdi = reader.mdiCheck() != 0;
    if (!m_commandLine.nick.empty())
        m_state.connection.nick = m_commandLine.nick;

    m_statusWidget = new protocol::StatusWindowWidget;
    m_statusSubWindow = m_mainWindow.mdiArea().addSubWindow(m_statusWidget);
    m_statusFrame = std::make_unique<platform::QtWindowFrame>(m_statusSubWindow);
    m_statusWidget->view().setConversationFont(QString::fromStdString(m_state.fonts.fontName),
                                               std::atoi(m_state.fonts.size.c_str()));
    m_statusWindow = std::make_unique<protocol::StatusWindow>(
        protocol::StatusWindow::Controls{*m_statusFrame, m_statusWidget->view(),
                                         m_statusWidget->input()},
        m_sockets.create(), m_timers, m_state, m_directory, *this);
    m_statusWidget->input().setOnFocusIn([this] { m_statusWindow->inputFocused(); });

    m_directory.add(m_frameEntry);
    m_directory.add(*m_statusWindow);
    m_directory.add(m_dialogEntry);
    m_mainWindow.panelStrip().addPanel(texts::StatusPanel, platform::PanelPicture::None);

    m_statusWindow->load(reader);
    m_engine = std::make_unique<protocol::ProtocolEngine>(*m_statusWindow, m_directory, *this,
                                                          m_boxes, m_state);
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

Program::~Program() {
    // The conversation windows go before the directory they are listed in.
    for (auto& [subWindow, window] : m_conversations)
        subWindow->disconnect();
    m_conversations.clear();
}

void Program::start() {
    m_mainWindow.showMaximized();
    m_statusFrame->setGeometry({0, 0, StatusWindowWidth, StatusWindowHeight});
    m_statusFrame->show();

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

template <typename Window, typename Make>
Window& Program::keepConversationWindow(QWidget* content, Make make) {
    QMdiSubWindow* subWindow = m_mainWindow.mdiArea().addSubWindow(content);
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    subWindow->resize(600, 400);
    auto* frame = new platform::QtWindowFrame(subWindow); // owned by the sub-window
    std::unique_ptr<Window> window = make(*frame);
    Window& result = *window;
    m_conversations[subWindow] = std::move(window);
    QObject::connect(subWindow, &QObject::destroyed, [this, subWindow] {
        auto found = m_conversations.find(subWindow);
        if (found == m_conversations.end())
            return;
        m_directory.remove(*found->second);
        m_conversations.erase(found);
    });
    return result;
}

platform::QtRichTextView* Program::newConversationView() {
    auto* view = new platform::QtRichTextView;
    view->setConversationFont(QString::fromStdString(m_state.fonts.fontName),
                              std::atoi(m_state.fonts.size.c_str()));
    return view;
}

conversation::ChannelWindow& Program::createChannelWindow() {
    auto* content = new QWidget;
    auto* view = newConversationView();
    auto* nickList = new platform::QtListView;
    nickList->setHeader("Users");
    auto* input = new platform::QtInputLine;
    auto* grid = new QGridLayout(content);
    grid->addWidget(view, 0, 0);
    grid->addWidget(nickList, 0, 1);
    grid->addWidget(input, 1, 0, 1, 2);
    grid->setColumnStretch(0, 4);
    grid->setColumnStretch(1, 1);
    return keepConversationWindow<conversation::ChannelWindow>(
        content, [&](platform::QtWindowFrame& frame) {
            return std::make_unique<conversation::ChannelWindow>(
                conversation::ChannelWindow::Controls{frame, *view, *nickList, *input});
        });
}

conversation::PrivateWindow& Program::createPrivateWindow() {
    auto* view = newConversationView();
    return keepConversationWindow<conversation::PrivateWindow>(
        view, [&](platform::QtWindowFrame& frame) {
            return std::make_unique<conversation::PrivateWindow>(frame, *view, m_state);
        });
}

} // namespace parlox::app
