#pragma once

#include "app/Frame.h"
#include "app/NickMenu.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtPanelStrip.h"
#include "platform/qt/QtWindowFrame.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QToolBar>

#include <functional>
#include <map>

namespace parlox::app {

// The main frame ("MDIForm1"): the toolbar and the panel strip along the top, the child windows
// in the middle, the one-line status line along the bottom; the menu bar, and the two pop-up
// menus the channel windows open. Its decisions are the Frame's; this widget forwards the close
// request and the menu commands and arranges the child windows.
class MainWindow : public QMainWindow {
public:
    MainWindow();

    QMdiArea& mdiArea() { return *m_mdiArea; }
    platform::QtPanelStrip& panelStrip() { return *m_panelStrip; }
    platform::QtStatusLine& statusLine() { return m_statusLine; }
    platform::QtWindowFrame& frame() { return m_frame; }

    QToolBar& toolBar() { return *m_toolBar; }
    // The two-state connect button: pressed while connecting or connected.
    QAction& connectAction() { return *m_connect; }
    const QAction& connectAction() const { return *m_connect; }
    // The toolbar's "options" button and the Tools menu's "&Options".
    QAction& optionsButton() { return *m_optionsButton; }
    QAction& optionsAction() { return *m_options; }
    // The toolbar's "rooms" button: the channel list.
    QAction& roomsAction() { return *m_rooms; }
    QAction& exitAction() { return *m_exit; }
    // "Save Text" and "&Fonts", in the File and Tools menus and in the channel-window menu.
    QAction& saveTextAction() { return *m_saveText; }
    QAction& fontsAction() { return *m_fonts; }
    QAction& channelSaveTextAction() { return *m_channelSaveText; }
    QAction& channelFontsAction() { return *m_channelFonts; }
    // The Tools menu's "Nick identify" and "Operator", available only while connected.
    QAction& nickIdentifyAction() { return *m_nickIdentify; }
    QAction& operatorAction() { return *m_operator; }
    QAction& helpAction() { return *m_help; }
    QAction& aboutAction() { return *m_about; }
    QAction& helpButton() { return *m_helpButton; }
    QAction& showAction(ShowEntry entry) { return *m_show.at(entry); }
    QMenu& windowMenu() { return *m_windowMenu; }
    // The channel-window menu and its "Blue nick" entry.
    QMenu& channelMenu() { return *m_channelMenu; }
    QAction& blueNickAction() { return *m_blueNick; }
    QAction& channelNickIdentifyAction() { return *m_channelNickIdentify; }
    QAction& channelOptionsAction() { return *m_channelOptions; }
    // The nick menu's entries.
    const std::map<NickCommand, QAction*>& nickCommandActions() const { return m_nickCommands; }
    QAction& nickSendAction() { return *m_nickSend; }
    QAction& xdccDownloadAction() { return *m_xdccDownload; }
    QAction& xdccListAction() { return *m_xdccList; }
    QAction& xdccRemoveAction() { return *m_xdccRemove; }
    QAction& dccButton() { return *m_dccButton; }
    QAction& folderButton() { return *m_folderButton; }
    QAction& joinButton() { return *m_joinButton; }
    QAction& chatButton() { return *m_chatButton; }
    // The nick menu; "Time", "Information" and "Finger" show only while it pops up over a nick
    // list.
    QMenu& nickMenu() { return *m_nickMenu; }
    void popupNickMenu(const QPoint& at);

    // Asked when the window is to close; returns true to keep it open.
    void setOnCloseRequest(std::function<bool(CloseReason)> handler) {
        m_onCloseRequest = std::move(handler);
    }
    // Called with true before the Window menu arranges the child windows and false after.
    void setOnArranging(std::function<void(bool)> handler) { m_onArranging = std::move(handler); }
    // Gives the size (width and height) that a child window takes when the windows are cascaded;
    // without it a child window keeps its size.
    void setNormalSizeOf(std::function<platform::TwipsRect(QMdiSubWindow*)> normalSizeOf) {
        m_normalSizeOf = std::move(normalSizeOf);
    }

    void cascade();
    void tile(Tiling tiling);
    void arrangeIcons();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildMenus();
    void buildPopupMenus();
    void fillWindowMenu();
    void arranging(bool on) {
        if (m_onArranging)
            m_onArranging(on);
    }

    QMdiArea* m_mdiArea;
    platform::QtPanelStrip* m_panelStrip;
    platform::QtStatusLine m_statusLine;
    platform::QtWindowFrame m_frame{this};
    QToolBar* m_toolBar = nullptr;
    QAction* m_connect = nullptr;
    QAction* m_optionsButton = nullptr;
    QAction* m_rooms = nullptr;
    QAction* m_options = nullptr;
    QAction* m_exit = nullptr;
    QAction* m_saveText = nullptr;
    QAction* m_fonts = nullptr;
    QAction* m_channelSaveText = nullptr;
    QAction* m_channelFonts = nullptr;
    QAction* m_nickIdentify = nullptr;
    QAction* m_operator = nullptr;
    QAction* m_help = nullptr;
    QAction* m_about = nullptr;
    QAction* m_helpButton = nullptr;
    QAction* m_channelNickIdentify = nullptr;
    QAction* m_channelOptions = nullptr;
    std::map<ShowEntry, QAction*> m_show;
    std::map<NickCommand, QAction*> m_nickCommands;
    QAction* m_nickSend = nullptr;
    QAction* m_xdccDownload = nullptr;
    QAction* m_xdccList = nullptr;
    QAction* m_xdccRemove = nullptr;
    QAction* m_dccButton = nullptr;
    QAction* m_folderButton = nullptr;
    QAction* m_joinButton = nullptr;
    QAction* m_chatButton = nullptr;
    QMenu* m_windowMenu = nullptr;
    QMenu* m_channelMenu = nullptr;
    QAction* m_blueNick = nullptr;
    QMenu* m_nickMenu = nullptr;
    QAction* m_nickTime = nullptr;
    QAction* m_nickInformation = nullptr;
    QAction* m_nickFinger = nullptr;
    std::function<bool(CloseReason)> m_onCloseRequest;
    std::function<void(bool)> m_onArranging;
    std::function<platform::TwipsRect(QMdiSubWindow*)> m_normalSizeOf;
};

} // namespace parlox::app
