// The sending window through its real widget inside the main window's area, and the Send
// command's open-file dialog.
#include "platform/memory/ManualTimer.h"
#include "platform/memory/MemoryFileSystem.h"
#include "platform/memory/MemorySocket.h"
#include "platform/qt/Twips.h"
#include "transfer/SendTable.h"
#include "transfer/SendWindow.h"
#include "transfer/qt/SendWindowWidget.h"
#include "transfer/qt/TransferWindows.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace parlox;
using Text = transfer::SendView::Text;

namespace {

// Runs pending deleteLater requests at once, so a widget that schedules its own deletion is gone
// before the QPointer checks.
void processDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A sending window of the main window's area for a 5000-byte file to nightowl, over memory
// sockets and files.
struct SendWidgetRig {
    // The area, factories and file system are declared before windows, which takes references to
    // them, so they are built before it and destroyed after it.
    QMdiArea area;
    platform::MemorySocketFactory sockets;
    platform::ManualTimerFactory timers;
    platform::MemoryFileSystem files;
    transfer::TransferWindows windows{area, area, sockets, timers, files, "/opt/parlox/downloads"};
    transfer::SendTable table;
    transfer::SendWindow* window = nullptr;
    QPointer<QMdiSubWindow> child;
    QPointer<transfer::SendWindowWidget> widget;

    // Gives the memory file system the 5000-byte file, writes the transfer into a table slot and
    // starts the window on it; the new window becomes the area's last child.
    SendWidgetRig() {
        area.resize(800, 600);
        area.show();
        files.setFile("/home/lee/notes.txt", std::string(5000, 'n'));
        const int slot = table.take();
        table.write(slot, {"nightowl", "2130706433", "/home/lee/notes.txt", 5000});
        window = &windows.createSendWindow(table);
        window->start(slot);
        child = area.subWindowList().back();
        // The MDI child holds the SendWindowWidget; the QPointer members go null once either one
        // is deleted.
        widget = dynamic_cast<transfer::SendWindowWidget*>(child->widget());
    }
    // This is the socket created last, which is the one the window listens on.
    platform::MemorySocket& socket() { return *sockets.created().back(); }
};

TEST(SendWidgets, WindowWaitsThenShowsTheReceiverAndItsEnd) {
    SendWidgetRig rig;
    ASSERT_TRUE(rig.widget);
    EXPECT_TRUE(rig.child->isVisible());
    EXPECT_EQ(rig.child->windowTitle(), "DCC nightowl");
    // The window starts folded: the logic's height in twips divided by the twips per pixel.
    EXPECT_EQ(rig.child->height(), transfer::SendWindow::FoldedHeight / platform::TwipsPerPixel);
    EXPECT_TRUE(rig.child->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(rig.child->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(rig.widget->label(Text::Status).text(), "Waiting for remote to establish connection");
    EXPECT_TRUE(rig.widget->cancelButton().isVisibleTo(rig.widget));
    EXPECT_FALSE(rig.widget->okButton().isVisibleTo(rig.widget));
    EXPECT_EQ(rig.widget->progressBar().maximum(), 5000);

    // Accepting request id 1 shows the receiver's nick and address and at once sends the first
    // 2048 of the 5000 bytes.
    rig.socket().requestConnection(1);
    EXPECT_EQ(rig.widget->label(Text::Nick).text(), "nightowl");
    EXPECT_EQ(rig.widget->label(Text::Address).text(), "127.0.0.1");
    EXPECT_EQ(rig.widget->label(Text::Progress).text(), "Sent 0 out of 5000");
    EXPECT_EQ(rig.widget->label(Text::Status).text(), "Sending...");
    EXPECT_EQ(rig.socket().sent().size(), 2048u);

    // The peer closes before acknowledging any byte, so the status reports 0 received, and OK
    // replaces Cancel.
    rig.socket().peerClose();
    EXPECT_EQ(rig.widget->label(Text::Status).text(),
              "Connection lost: 0 out of 5000 bytes received");
    EXPECT_TRUE(rig.widget->okButton().isVisibleTo(rig.widget));
    EXPECT_FALSE(rig.widget->cancelButton().isVisibleTo(rig.widget));

    QTest::mouseClick(&rig.widget->okButton(), Qt::LeftButton);
    // The window deletes itself later, and processing deletes makes it go now; closing it also
    // frees the table slot the transfer held.
    processDeletes();
    EXPECT_FALSE(rig.child) << "the window goes once closed";
    EXPECT_FALSE(rig.table.taken(1)) << "its slot is free again";
}

TEST(SendWidgets, CancelEndsTheTransferAndFoldPicturesSizeTheWindow) {
    SendWidgetRig rig;
    // Unfold and fold set the child's height from the two twip constants.
    QTest::mouseClick(&rig.widget->unfoldButton(), Qt::LeftButton);
    EXPECT_EQ(rig.child->height(), transfer::SendWindow::UnfoldedHeight / platform::TwipsPerPixel);
    QTest::mouseClick(&rig.widget->foldButton(), Qt::LeftButton);
    EXPECT_EQ(rig.child->height(), transfer::SendWindow::FoldedHeight / platform::TwipsPerPixel);

    platform::MemorySocket& socket = rig.socket();
    // Before any connection request the socket is still Listening; Cancel closes the window and
    // frees its slot just as OK does.
    EXPECT_EQ(socket.state(), platform::Socket::Listening);
    QTest::mouseClick(&rig.widget->cancelButton(), Qt::LeftButton);
    processDeletes();
    EXPECT_FALSE(rig.child);
    EXPECT_FALSE(rig.table.taken(1));
}

TEST(SendWidgets, OpenFileDialogOffersTheFourFilters) {
    QWidget owner;
    std::unique_ptr<QFileDialog> dialog(
        transfer::TransferWindows::makeSendDialog("Dcc Sending to nightowl", &owner));
    EXPECT_EQ(dialog->windowTitle(), "Dcc Sending to nightowl");
    EXPECT_EQ(
        dialog->nameFilters(),
        (QStringList{"All files (*)",
                     "Pictures (*.jpg,*.jpe,*.bmp,*.gif,*.png) (*.jpg *.jpe *.gif *.bmp *.png)",
                     "Programs *.exe (*.exe *.com*)", "Zip Files *.zip (*.zip)"}));
    EXPECT_EQ(dialog->selectedNameFilter(), "All files (*)");
    // Only an existing file can be chosen, and the dialog starts in the home folder.
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir::homePath());
}

} // namespace
