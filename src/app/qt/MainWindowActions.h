#pragma once

#include "app/Frame.h"
#include "app/IdentityCommands.h"
#include "app/NickMenu.h"
#include "app/TextCommands.h"
#include "app/ToolbarCommands.h"
#include "app/XdccRequests.h"
#include "app/qt/AboutBox.h"
#include "app/qt/ChildWindows.h"
#include "app/qt/MainWindow.h"
#include "platform/MessageBoxes.h"
#include "session/ConnectAttempts.h"
#include "session/ProtocolEngine.h"
#include "session/ServerConnection.h"
#include "settings/ConnectDialog.h"
#include "settings/OptionPages.h"
#include "state/ProgramState.h"
#include "transfer/DccSender.h"
#include "transfer/qt/TransferWindows.h"

#include <QPointer>
#include <QWidget>

namespace parlox::app {

// What the main window's menus, pop-up menus and toolbar buttons do: each entry is connected to
// its command when this is made. Help opens the help window and About the about box, both kept
// over the main window once made.
class MainWindowActions {
public:
    struct Services {
        MainWindow& mainWindow;
        ChildWindows& windows;
        state::ProgramState& state;
        Frame& frame;
        settings::ConnectDialog& connectDialog;
        session::ConnectAttempts& connectAttempts;
        settings::OptionPages& optionPages;
        session::ProtocolEngine& engine;
        const session::ServerConnection& connection;
        TextCommands& textCommands;
        NickMenu& nickMenu;
        ToolbarCommands& toolbarCommands;
        XdccRequests& xdcc;
        IdentityCommands& identity;
        transfer::DccSender& dccSender;
        transfer::TransferWindows& transfers;
        platform::MessageBoxes* aboutBoxes; // the about box's messages; none: Qt's own
    };

    explicit MainWindowActions(const Services& services);
    MainWindowActions(const MainWindowActions&) = delete;
    MainWindowActions& operator=(const MainWindowActions&) = delete;

    // Hides the about box if it is open.
    void hideAbout();

private:
    void connectFileAndTools();
    void connectNickMenu();
    void connectToolbar();
    void connectChecks();
    // Help: the help window, brought up when it is open already.
    void showHelp();
    // "&About": the about box with the connection's address and host name, not modal.
    void showAbout();

    Services m_services;
    MainWindow& m_mainWindow;
    // The help window while open, and the about box once made (the main window owns both).
    QPointer<QWidget> m_helpWindow;
    AboutBox* m_aboutBox = nullptr;
};

} // namespace parlox::app
