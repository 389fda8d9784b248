/*
 * Builds the main frame widget and carries out its Window-menu commands. The constructor lays out
 * the MDI area, the button toolbar, a second toolbar row that holds the panel strip, the menu bar
 * and the pop-up menus. It also installs this window as an event filter on the MDI viewport, so
 * right-clicks on empty space open the Window menu. The Window menu is rebuilt from the visible
 * child windows each time it is about to show. Cascade, tile and arrange-icons all pick children
 * through arrangeable and bracket their moves with arranging(true) and arranging(false), so the
 * handler set with setOnArranging sees the start and end of each layout.
 */
#include "app/qt/MainWindow.h"

#include "app/FrameTexts.h"
#include "platform/qt/QtConversationView.h"
#include "platform/qt/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace parlox::app {

namespace {

// Collects the visible child windows, in creation order, whose minimised state equals `minimized`.
// cascade and tile pass false to lay out the open windows; arrangeIcons passes true to line up the
// minimised ones. Hidden children are never moved by any of the three.
QList<QMdiSubWindow*> arrangeable(QMdiArea& area, bool minimized) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* child : area.subWindowList(QMdiArea::CreationOrder))
        if (child->isVisible() && child->isMinimized() == minimized)
            windows.push_back(child);
    return windows;
}

} // namespace

// m_statusLine wraps the status bar that statusBar() creates on its first call. m_frame is already
// built by its member initialiser when the caption is set.
MainWindow::MainWindow()
    : m_mdiArea(new QMdiArea(this)), m_panelStrip(new platform::QtPanelStrip(this)),
      m_statusLine(*statusBar()) {
    m_frame.setCaption(texts::FrameCaption);
    setCentralWidget(m_mdiArea);
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    // Lets eventFilter see mouse releases on the viewport, which is where the right-click Window
    // menu is opened.
    m_mdiArea->viewport()->installEventFilter(this);

    buildToolBar();
    // The break puts the panel-strip toolbar added below on a row of its own, under the button
    // toolbar.
    addToolBarBreak(Qt::TopToolBarArea);
    auto* strip = new QToolBar(this);
    strip->setObjectName("panelStrip");
    strip->setMovable(false);
    strip->setFloatable(false);
    // With its toggle action hidden, the strip does not appear in the toolbar context menu, so the
    // user cannot hide it from there.
    strip->toggleViewAction()->setVisible(false);
    strip->addWidget(m_panelStrip);
    addToolBar(Qt::TopToolBarArea, strip);

    // buildMenus must run before buildPopupMenus, because it creates m_nickMenu as a submenu of
    // Show and buildPopupMenus then fills that menu.
    buildMenus();
    buildPopupMenus();
    // Ctrl+F4 and Ctrl+W close the active child window (the child windows have no shortcut
    // keys of their own).
    auto* closeChild = new QShortcut(QKeySequence::Close, this);
    connect(closeChild, &QShortcut::activated, this, [this] {
        // Does nothing when no child window is active.
        if (QMdiSubWindow* active = m_mdiArea->activeSubWindow())
            active->close();
    });
    // Ctrl+Shift+F opens the search bar of the active window's conversation view (Ctrl+F is
    // Fonts), in the main window or in a free window.
    auto* find = new QShortcut(QKeySequence("Ctrl+Shift+F"), this);
    // The application-wide context lets the shortcut fire while a free window, not the main
    // window, is the active one.
    find->setContext(Qt::ApplicationShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        QWidget* window = QApplication::activeWindow();
        // When the main window itself is active, the search goes to its active child window;
        // activeSubWindow returns null when no child is active.
        if (window == this)
            window = m_mdiArea->activeSubWindow();
        platform::QtConversationView::openSearchIn(window);
    });
    resize(1024, 700);
}

// Builds the fixed button toolbar. Each button is an icon-only action taken from the current
// style, with an object name and a tool tip.
void MainWindow::buildToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName("toolBar");
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->toggleViewAction()->setVisible(false);
    QStyle* s = style();
    // Returns the new action so the caller can keep it; the My information button's action is not
    // stored in any member.
    auto button = [&](QStyle::StandardPixmap picture, const char* tag, const char* tip) {
        QAction* action = m_toolBar->addAction(s->standardIcon(picture), QString());
        action->setObjectName(tag);
        action->setToolTip(tip);
        return action;
    };
    m_connect = button(QStyle::SP_DriveNetIcon, "connect", "Click to connect");
    // Made checkable so its checked state can stand for the pressed state that Program::pressed
    // and Program::setPressed read and write.
    m_connect->setCheckable(true);
    m_joinButton = button(QStyle::SP_ArrowRight, "join", "Join a room");
    m_rooms = button(QStyle::SP_FileDialogDetailedView, "rooms", "List rooms or channels");
    m_optionsButton = button(QStyle::SP_FileDialogContentsView, "options", "Options");
    button(QStyle::SP_FileDialogInfoView, "", "My information");
    m_toolBar->addSeparator();
    m_folderButton = button(QStyle::SP_DirOpenIcon, "folder", "Open downloads folder");
    m_chatButton = button(QStyle::SP_MessageBoxInformation, "chat", "Private chat");
    m_dccButton = button(QStyle::SP_DialogSaveButton, "dcc", "Send a file or photo");
    m_helpButton = button(QStyle::SP_MessageBoxQuestion, "help", "");
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

// Builds the File, Tools, Show, Window and Help menus. The nick menu's entries are added later by
// buildPopupMenus, and the Window menu's entries by fillWindowMenu.
void MainWindow::buildMenus() {
    QStyle* s = style();
    QMenu* file = menuBar()->addMenu("&File");
    m_saveText = file->addAction("Save Text");
    m_saveText->setShortcut(QKeySequence("Ctrl+S"));
    m_saveText->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    file->addSeparator();
    m_exit = file->addAction("E&xit");
    m_exit->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));

    QMenu* tools = menuBar()->addMenu("&Tools");
    m_options = tools->addAction("&Options");
    m_options->setShortcut(QKeySequence("Ctrl+O"));
    m_options->setIcon(s->standardIcon(QStyle::SP_FileDialogContentsView));
    m_fonts = tools->addAction("&Fonts");
    m_fonts->setShortcut(QKeySequence("Ctrl+F"));
    m_nickIdentify = tools->addAction("Nick identify");
    // Nick identify and Operator start disabled; Program::enableServerCommands turns them on.
    m_nickIdentify->setEnabled(false);
    m_operator = tools->addAction("Operator");
    m_operator->setEnabled(false);

    QMenu* show = menuBar()->addMenu("&Show");
    const std::pair<ShowEntry, const char*> entries[] = {{ShowEntry::Join, "Join"},
                                                         {ShowEntry::Kick, "Kick"},
                                                         {ShowEntry::NickChange, "Nick change"},
                                                         {ShowEntry::Mode, "Mode"},
                                                         {ShowEntry::Leave, "Leave"}};
    // Each Show entry is checkable and stored under its ShowEntry key. showAction looks entries up
    // with at(), so a key not registered here would throw there.
    for (const auto& [entry, text] : entries) {
        QAction* action = show->addAction(text);
        action->setCheckable(true);
        m_show[entry] = action;
    }
    // The blank, disabled entry that holds the nick menu.
    m_nickMenu = show->addMenu(QString());
    m_nickMenu->menuAction()->setEnabled(false);

    m_windowMenu = menuBar()->addMenu("Window");
    // The menu is refilled each time it opens, so its window list follows the current children.
    // The direct call gives it its fixed entries before the first opening.
    connect(m_windowMenu, &QMenu::aboutToShow, this, [this] { fillWindowMenu(); });
    fillWindowMenu();

    QMenu* help = menuBar()->addMenu("&Help");
    m_help = help->addAction("Help");
    m_help->setShortcut(QKeySequence(Qt::Key_F1));
    m_about = help->addAction("&About");
}

// Fills the nick menu that buildMenus created and builds the channel-window menu. Each nick
// command's action is recorded in m_nickCommands for MainWindowActions to connect.
void MainWindow::buildPopupMenus() {
    QStyle* s = style();
    // The nick menu.
    QMenu* nick = m_nickMenu;
    m_nickCommands[NickCommand::Chat] =
        nick->addAction(s->standardIcon(QStyle::SP_MessageBoxInformation), "Chat");
    m_nickSend = nick->addAction(s->standardIcon(QStyle::SP_DialogSaveButton), "Send");
    nick->addSeparator();
    QMenu* control = nick->addMenu("Control");
    // Each Control entry is keyed by its NickCommand; the string in the pair is only the label.
    for (auto [entry, command] : {std::pair{"Op", NickCommand::Op}, {"DeOp", NickCommand::DeOp},
                                  {"Voice", NickCommand::Voice},
                                  {"Devoice", NickCommand::Devoice}, {"Kick", NickCommand::Kick},
                                  {"Ban", NickCommand::Ban}})
        m_nickCommands[command] = control->addAction(entry);
    nick->addSeparator();
    QMenu* information = nick->addMenu("Information");
    for (auto [entry, command] :
         {std::pair{"Who", NickCommand::Who}, {"Whois", NickCommand::Whois},
          {"WhoWas", NickCommand::WhoWas}, {"IS On", NickCommand::IsOn}, {"Info", NickCommand::Info}}) {
        QAction* action = information->addAction(entry);
        m_nickCommands[command] = action;
        // Only the IS On entry gets an icon, picked out by its label.
        if (std::string_view(entry) == "IS On")
            action->setIcon(s->standardIcon(QStyle::SP_DialogYesButton));
    }
    // The submenu's own action is kept so that the whole Information submenu can be hidden and
    // shown as one entry.
    m_nickInformation = information->menuAction();
    m_nickCommands[NickCommand::Ping] = nick->addAction("Ping");
    m_nickCommands[NickCommand::Version] = nick->addAction("Version");
    nick->addSeparator();
    QMenu* xdcc = nick->addMenu("XDCC");
    m_xdccDownload = xdcc->addAction("Download #");
    m_xdccList = xdcc->addAction("List");
    m_xdccRemove = xdcc->addAction("Remove XDCC");
    nick->addSeparator();
    m_nickTime = nick->addAction("Time");
    m_nickFinger = nick->addAction("Finger");
    m_nickCommands[NickCommand::Time] = m_nickTime;
    m_nickCommands[NickCommand::Finger] = m_nickFinger;
    // Time, Information and Finger start hidden; popupNickMenu shows them only while the menu is
    // open.
    for (QAction* hidden : {m_nickTime, m_nickInformation, m_nickFinger})
        hidden->setVisible(false);

    // The channel-window menu.
    m_channelMenu = new QMenu(this);
    m_channelSaveText = m_channelMenu->addAction("Save text");
    m_channelMenu->addSeparator();
    m_channelFonts = m_channelMenu->addAction("Fonts");
    m_channelMenu->addSeparator();
    m_channelNickIdentify = m_channelMenu->addAction("Nick identify");
    m_channelMenu->addSeparator();
    m_channelOptions = m_channelMenu->addAction("Options");
    m_blueNick = m_channelMenu->addAction("Blue nick");
    m_blueNick->setCheckable(true);
}

// exec blocks until the menu closes. The three entries are therefore visible during this one
// opening only, and hidden again afterwards whatever was picked.
void MainWindow::popupNickMenu(const QPoint& at) {
    for (QAction* action : {m_nickTime, m_nickInformation, m_nickFinger})
        action->setVisible(true);
    m_nickMenu->exec(at);
    for (QAction* action : {m_nickTime, m_nickInformation, m_nickFinger})
        action->setVisible(false);
}

// Clears and rebuilds the Window menu: four fixed arrange commands, then one checkable entry per
// visible child in creation order, with the active child checked. With visible children A, B and C
// the entries read &1 A, &2 B and &3 C. From the tenth child on the ampersand is left out, so only
// single digits serve as mnemonics.
void MainWindow::fillWindowMenu() {
    QMenu* menu = m_windowMenu;
    menu->clear();
    menu->addAction("Cascade", this, [this] { cascade(); });
    menu->addAction("Tile horizontal", this, [this] { tile(Tiling::Horizontal); });
    menu->addAction("Tile Vertical", this, [this] { tile(Tiling::Vertical); });
    menu->addAction("Arrange icons", this, [this] { arrangeIcons(); });

    const QList<QMdiSubWindow*> children = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    bool separated = false;
    int number = 0;
    for (QMdiSubWindow* child : children) {
        if (!child->isVisible())
            continue;
        // The separator goes in only before the first listed child, so a menu with no visible
        // children has none.
        if (!separated) {
            menu->addSeparator();
            separated = true;
        }
        ++number;
        QString text = number < 10 ? QString("&%1 %2").arg(number).arg(child->windowTitle())
                                   : QString("%1 %2").arg(number).arg(child->windowTitle());
        // The QPointer becomes null if the child is destroyed while the menu is open, and the
        // entry then does nothing. A minimised child is restored before it is activated.
        QAction* action = menu->addAction(text, this, [this, child = QPointer(child)] {
            if (!child)
                return;
            if (child->isMinimized())
                child->showNormal();
            m_mdiArea->setActiveSubWindow(child);
        });
        action->setCheckable(true);
        action->setChecked(child == m_mdiArea->activeSubWindow());
    }
}

// Cascades the open, non-minimised children. Maximised ones are restored first so that the new
// geometry takes effect. Sizes come from m_normalSizeOf when it is set, otherwise from each
// child's current size converted to twips.
void MainWindow::cascade() {
    arranging(true);
    const QList<QMdiSubWindow*> windows = arrangeable(*m_mdiArea, false);
    std::vector<platform::TwipsRect> sizes;
    for (QMdiSubWindow* child : windows) {
        if (child->isMaximized())
            child->showNormal();
        sizes.push_back(m_normalSizeOf ? m_normalSizeOf(child)
                                       : platform::toTwips(QRect(QPoint(0, 0), child->size())));
    }
    // Each window one title bar further down and right than the one before.
    QStyleOptionTitleBar titleBar;
    titleBar.initFrom(this);
    // The current style's title-bar height is the offset between successive windows. Like the
    // viewport size, it is converted from pixels to twips, e.g. a 20-pixel height becomes 20 *
    // TwipsPerPixel twips.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, &titleBar, this);
    const QSize area = m_mdiArea->viewport()->size();
    const std::vector<platform::TwipsRect> rects =
        cascadeRects(sizes, area.width() * platform::TwipsPerPixel,
                     area.height() * platform::TwipsPerPixel, step * platform::TwipsPerPixel);
    // Windows are raised in creation order, so the newest child ends up on top.
    for (qsizetype i = 0; i < windows.size(); ++i) {
        windows[i]->setGeometry(platform::toPixels(rects[static_cast<std::size_t>(i)]));
        windows[i]->raise();
    }
    arranging(false);
}

// Tiles the open, non-minimised children over the viewport, restoring maximised ones first.
// tileRects receives the window count and the viewport size and returns one rectangle per window,
// applied in creation order.
void MainWindow::tile(Tiling tiling) {
    arranging(true);
    const QList<QMdiSubWindow*> windows = arrangeable(*m_mdiArea, false);
    for (QMdiSubWindow* child : windows)
        if (child->isMaximized())
            child->showNormal();
    const QSize area = m_mdiArea->viewport()->size();
    const std::vector<platform::TwipsRect> rects =
        tileRects(static_cast<int>(windows.size()), area.width(), area.height(), tiling);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const platform::TwipsRect& r = rects[static_cast<std::size_t>(i)];
        windows[i]->setGeometry(r.left, r.top, r.width, r.height);
    }
    arranging(false);
}

// Lines up the minimised children from the bottom-left of the viewport, left to right. A new row
// starts above the previous one when the next icon would cross the right edge. In a 600 by 400
// viewport with 160 by 30 icons, the first three land at y 370 with x 0, 160 and 320. The fourth
// would end at 640, so it starts a new row at x 0, y 340.
void MainWindow::arrangeIcons() {
    arranging(true);
    const QSize area = m_mdiArea->viewport()->size();
    int x = 0;
    int y = area.height();
    int rowHeight = 0;
    for (QMdiSubWindow* child : arrangeable(*m_mdiArea, true)) {
        const QSize size = child->size();
        // An icon wraps only when the row already holds something, so the first icon of a row is
        // always placed at the current x.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        // The row height is the tallest icon in the row, so the next row up clears every icon in
        // it.
        rowHeight = std::max(rowHeight, size.height());
        child->move(x, y - size.height());
        x += size.width();
    }
    arranging(false);
}

// During a session save the close is reported as CloseReason::Other, otherwise as User. If the
// handler returns true the window stays open; with no handler set, the close is always accepted.
void MainWindow::closeEvent(QCloseEvent* event) {
    const CloseReason reason = qApp->isSavingSession() ? CloseReason::Other : CloseReason::User;
    if (m_onCloseRequest && m_onCloseRequest(reason))
        event->ignore();
    else
        event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A right-button release on the empty client area opens the Window menu at the pointer.
    // Releases that a child window left unhandled reach the client area too: only those over
    // its empty part count.
    if (watched == m_mdiArea->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The event-type check above is what makes the static cast to QMouseEvent valid.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton &&
            !m_mdiArea->viewport()->childAt(mouse->position().toPoint())) {
            fillWindowMenu();
            m_windowMenu->exec(mouse->globalPosition().toPoint());
            // Returning true consumes the release, so the viewport does not process it further.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace parlox::app
