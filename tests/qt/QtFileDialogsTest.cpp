// The save and font dialogs: where they open, and what they return.
#include "platform/qt/QtFileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using parlox::platform::Centring;
using parlox::platform::QtFileDialogs;

namespace {

TEST(QtFileDialogs, CentringRoundsHalvesToEven) {
    // Halves round to even: (101-50)/2 = 25.5 gives 26 and (100-51)/2 = 24.5 gives 24; the third
    // case adds the origin, 200+(600-300)/2 = 350 and 100+(400-200)/2 = 200.
    EXPECT_EQ(QtFileDialogs::centred(QRect(0, 0, 101, 100), QSize(50, 50)), QPoint(26, 25));
    EXPECT_EQ(QtFileDialogs::centred(QRect(0, 0, 100, 100), QSize(51, 51)), QPoint(24, 24));
    EXPECT_EQ(QtFileDialogs::centred(QRect(200, 100, 600, 400), QSize(300, 200)),
              QPoint(350, 200));
}

TEST(QtFileDialogs, TheSaveDialogOpensCentredOverItsOwnerAndReturnsFolderAndName) {
    QTemporaryDir folder;
    QWidget owner;
    owner.setGeometry(200, 150, 700, 500);
    owner.show();
    QPoint shownAt;
    QSize shownSize;
    // showSaveDialog blocks in a modal loop, so this timer acts as the user from inside it: it
    // records where the dialog opened, types a full path into the name box and presses Enter.
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownAt = dialog->frameGeometry().topLeft();
        shownSize = dialog->frameGeometry().size();
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(folder.filePath("log"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    parlox::platform::SaveDialogResult result =
        QtFileDialogs().showSaveDialog(&owner, Centring::OverOwner);
    // Compared using the dialog's own frame size, known only once it is shown.
    EXPECT_EQ(shownAt, QtFileDialogs::centred(owner.frameGeometry(), shownSize));
    ASSERT_EQ(result.count, 1);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.names, std::vector<std::string>{"log"});
    // The folder comes back with a trailing slash and the name without its folder.
    EXPECT_EQ(result.folder, (folder.path() + "/").toStdString());

    // Closing without accepting counts as cancelling: no names and an empty folder.
    QTimer::singleShot(200, [] { QApplication::activeModalWidget()->close(); });
    result = QtFileDialogs().showSaveDialog(&owner, Centring::OverOwner);
    EXPECT_EQ(result.count, 0);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.folder.empty());
}

} // namespace
