/*
 * Wires each main-window menu entry, pop-up entry and toolbar button to the service that carries
 * it out, through four connect groups run once by the constructor. Every connection uses the main
 * window as its context object, so the links end when that window is destroyed. The lambdas hold
 * services by reference and read values such as the nick under the nick menu when an entry is
 * triggered, not when it is connected. The help window and the about box are made on first use and
 * reused afterwards.
 */
#include "app/qt/MainWindowActions.h"

#include "app/qt/HelpWindow.h"

namespace parlox::app {

MainWindowActions::MainWindowActions(const Services& services)
    : m_services(services), m_mainWindow(services.mainWindow) {
    connectFileAndTools();
    connectNickMenu();
    connectToolbar();
    connectChecks();
}

void MainWindowActions::connectFileAndTools() {
    MainWindow& main = m_mainWindow;
    settings::ConnectDialog& dialog = m_services.connectDialog;
    // The Tools menu's Options and the channel menu's Options open the connect dialog modally; the
    // toolbar's options button in connectToolbar shows it without modality.
    QObject::connect(&main.optionsAction(), &QAction::triggered, &main,
                     [&dialog] { dialog.showModal(); });
    QObject::connect(&main.channelOptionsAction(), &QAction::triggered, &main,
                     [&dialog] { dialog.showModal(); });
    // The Frame decides each close request: when its answer is true, the main window stays open.
    main.setOnCloseRequest(
        [&frame = m_services.frame](CloseReason reason) { return frame.closeRequested(reason); });
    QObject::connect(&main.exitAction(), &QAction::triggered, &main,
                     [&frame = m_services.frame] { frame.exitall(); });
    for (QAction* save : {&main.saveTextAction(), &main.channelSaveTextAction()})
        QObject::connect(save, &QAction::triggered, &main, [this] {
            // Saves the text of whichever child view is active at the moment of the click.
            m_services.textCommands.saveText(m_services.windows.activeView());
        });
    for (QAction* fonts : {&main.fontsAction(), &main.channelFontsAction()})
        QObject::connect(fonts, &QAction::triggered, &main,
                         [&text = m_services.textCommands] { text.chooseFont(); });
    IdentityCommands& identity = m_services.identity;
    for (QAction* identify : {&main.nickIdentifyAction(), &main.channelNickIdentifyAction()})
        QObject::connect(identify, &QAction::triggered, &main,
                         [&identity] { identity.identifyNick(); });
    QObject::connect(&main.operatorAction(), &QAction::triggered, &main,
                     [&identity] { identity.becomeOperator(); });
    for (QAction* help : {&main.helpAction(), &main.helpButton()})
        QObject::connect(help, &QAction::triggered, &main, [this] { showHelp(); });
    QObject::connect(&main.aboutAction(), &QAction::triggered, &main, [this] { showAbout(); });
}

void MainWindowActions::connectNickMenu() {
    MainWindow& main = m_mainWindow;
    // Each nick command gets its own lambda that holds a copy of its key.
    for (const auto& [command, action] : main.nickCommandActions())
        QObject::connect(action, &QAction::triggered, &main, [this, command = command] {
            // The channel of the window the menu was opened over.
            conversation::DirectoryWindow* window = m_services.windows.activeWindow();
            // Only a channel window supplies a channel name, its frame tag; for any other kind of
            // window, or none, the channel is empty.
            const std::string channel =
                window && window->kind() == conversation::WindowKind::Channel
                    ? window->frame().tag()
                    : std::string();
            m_services.nickMenu.run(command, m_services.state.globalListMenu, channel);
        });
    QObject::connect(&main.nickSendAction(), &QAction::triggered, &main,
                     [&sender = m_services.dccSender] { sender.send(); });
    XdccRequests& xdcc = m_services.xdcc;
    // This is a reference to the state's string, so each XDCC entry acts on the nick that is
    // current when the entry is chosen.
    const std::string& nick = m_services.state.globalListMenu;
    QObject::connect(&main.xdccDownloadAction(), &QAction::triggered, &main,
                     [&xdcc, &nick] { xdcc.download(nick); });
    QObject::connect(&main.xdccListAction(), &QAction::triggered, &main,
                     [&xdcc, &nick] { xdcc.list(nick); });
    QObject::connect(&main.xdccRemoveAction(), &QAction::triggered, &main,
                     [&xdcc, &nick] { xdcc.remove(nick); });
}

void MainWindowActions::connectToolbar() {
    MainWindow& main = m_mainWindow;
    settings::ConnectDialog& dialog = m_services.connectDialog;
    session::ConnectAttempts& attempts = m_services.connectAttempts;
    QObject::connect(&main.connectAction(), &QAction::triggered, &main,
                     [&attempts] { attempts.connectButtonClicked(); });
    QObject::connect(&main.optionsButton(), &QAction::triggered, &main,
                     [&dialog] { dialog.show(); });
    // "rooms": the command "List", which opens the channel list and asks the server for it.
    QObject::connect(&main.roomsAction(), &QAction::triggered, &main,
                     [&engine = m_services.engine] {
                         engine.commands().special("List", session::CommandForm::Bare);
                     });
    QObject::connect(&main.dccButton(), &QAction::triggered, &main,
                     [&sender = m_services.dccSender] { sender.dccButton(); });
    ToolbarCommands& toolbar = m_services.toolbarCommands;
    QObject::connect(&main.joinButton(), &QAction::triggered, &main,
                     [&toolbar] { toolbar.join(); });
    QObject::connect(&main.chatButton(), &QAction::triggered, &main,
                     [&toolbar] { toolbar.chat(); });
    QObject::connect(&main.folderButton(), &QAction::triggered, &main,
                     [&transfers = m_services.transfers] { transfers.openDownloadsFolder(); });
}

void MainWindowActions::connectChecks() {
    MainWindow& main = m_mainWindow;
    for (ShowEntry entry : {ShowEntry::Join, ShowEntry::Kick, ShowEntry::NickChange,
                            ShowEntry::Mode, ShowEntry::Leave}) {
        QAction& action = main.showAction(entry);
        QObject::connect(&action, &QAction::triggered, &main,
                         [&frame = m_services.frame, entry, &action] {
                             // The check mark is set from Frame's flipShow result, so the check
                             // always shows the Frame's show option rather than Qt's own toggle.
                             action.setChecked(frame.flipShow(entry));
                         });
    }
    QAction& blueNick = main.blueNickAction();
    QObject::connect(&blueNick, &QAction::triggered, &main,
                     [&pages = m_services.optionPages, &blueNick] {
                         // As with the Show entries, the check follows the value that flipBlueNick
                         // returns.
                         blueNick.setChecked(pages.flipBlueNick());
                     });
}

// Does nothing before the about box has first been made.
void MainWindowActions::hideAbout() {
    if (m_aboutBox)
        m_aboutBox->hide();
}

void MainWindowActions::showHelp() {
    // The QPointer clears when the help window is destroyed, so a closed window is opened anew; an
    // open one is only brought forward.
    if (!m_helpWindow)
        m_helpWindow = HelpWindow::open(&m_mainWindow);
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

void MainWindowActions::showAbout() {
    const session::ServerConnection& server = m_services.connection;
    // The about box is built once with the connection's local address and host name. Later
    // openings refresh those two values in place before showing it again.
    if (!m_aboutBox)
        m_aboutBox = new AboutBox(server.localIP(), server.localHostName(), &m_mainWindow,
                                  AboutBox::Services{m_services.aboutBoxes});
    else
        m_aboutBox->setAddresses(server.localIP(), server.localHostName());
    m_aboutBox->show();
    m_aboutBox->raise();
    m_aboutBox->activateWindow();
}

} // namespace parlox::app
