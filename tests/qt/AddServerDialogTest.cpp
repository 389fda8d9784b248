/*
 * Tests the add-server dialog offscreen against a server list file kept in a fresh temporary
 * folder: its labels, title and placement, what a click on Add appends to the file, and what
 * happens when the file cannot be created. Message boxes go to a scripted recorder, so a test
 * reads what the user would have been told from m_boxes.shown rather than from a window. A last
 * test checks that the example server list in the source tree has an entry whose port is the one
 * the run script gives its local server.
 */
#include "settings/qt/AddServerDialog.h"
#include "platform/memory/ScriptedMessageBoxes.h"
#include "settings/ServerList.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using parlox::platform::ScriptedMessageBoxes;
using parlox::settings::AddServerDialog;
using parlox::settings::ServerList;

namespace {

// A file that cannot be opened yields the text "(unreadable)" instead of an empty array, so a
// failed comparison shows why.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// ASSERT_TRUE inside a void helper returns only from this helper on failure; the calling test goes
// on with the file unwritten.
void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Types each text key by key, so the dialog gets the same edit events as from a user; the password
// box is left as it is.
void fill(AddServerDialog& dialog, const char* name, const char* address, const char* ports) {
    QTest::keyClicks(&dialog.serverName(), name);
    QTest::keyClicks(&dialog.serverAddress(), address);
    QTest::keyClicks(&dialog.portRange(), ports);
}

class AddServerDialogTest : public testing::Test {
protected:
    // A folder that could not be made fails each test before it starts; the folder and its files
    // go away with the fixture.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char* name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    ScriptedMessageBoxes m_boxes;
};

TEST_F(AddServerDialogTest, LooksAsDescribedAndIsCentredOnTheScreenNotOnItsParent) {
    QWidget parent;
    // The parent is small and near the screen's corner, so a dialog centred on it would land far
    // from the screen's centre and the check below tells the two apart.
    parent.setGeometry(10, 10, 200, 150);
    parent.show();
    AddServerDialog dialog(&parent, path("servers.ini").toStdString(), &m_boxes);
    EXPECT_EQ(dialog.objectName(), "Form4");
    EXPECT_EQ(dialog.windowTitle(), "Add new server");
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog.addButton().text(), "Add");

    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Server Name:"));
    EXPECT_TRUE(labels.contains("Server Address:"));
    EXPECT_TRUE(labels.contains("Port range: "));
    EXPECT_TRUE(labels.contains("Server password:"));
    EXPECT_EQ(dialog.serverPassword().echoMode(), QLineEdit::Password);
    EXPECT_TRUE(labels.contains("Please enter the port # in the port range.If the server uses "
                                "multiple ports then use this syntax 6662-6669."));

    dialog.show();
    const QPoint screenCentre = dialog.screen()->availableGeometry().center();
    // Centres may differ by one pixel in Manhattan distance, to allow for rounding when a size is
    // odd.
    EXPECT_LE((dialog.frameGeometry().center() - screenCentre).manhattanLength(), 1);
}

TEST_F(AddServerDialogTest, AddAppendsTheServerAndCloses) {
    // The file already holds an entry, so the test sees that Add keeps what was there and appends
    // after its last line break.
    const QByteArray before =
        "[servers]\nn1=Libera: Random server:irc.libera.chat:6665-6667GROUP:Libera\n";
    write(path("servers.ini"), before);
    AddServerDialog dialog(nullptr, path("servers.ini").toStdString(), &m_boxes);
    dialog.show();
    fill(dialog, "MyNet", "irc.mynet.example", "6667");
    QTest::keyClicks(&dialog.serverPassword(), "secret"); // for the keyring, not the file
    QTest::mouseClick(&dialog.addButton(), Qt::LeftButton);

    // The new line takes the key n000, the typed name with ":new" after it, and the port range
    // followed by "GROUP:New"; the password typed above appears nowhere in it.
    EXPECT_EQ(contents(path("servers.ini")),
              before + "n000=MyNet:new:irc.mynet.example:6667GROUP:New\n");
    EXPECT_TRUE(m_boxes.shown.empty()) << "no restart is needed";
    EXPECT_FALSE(dialog.isVisible());
    // Accepted shows the dialog closed through accept, not by being hidden.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(AddServerDialogTest, AFileThatCannotBeWrittenIsLeftAsItWasAndTheUserIsTold) {
    // The file's folder is a regular file: nobody, root included, can create the file.
    write(path("plain"), "keep");
    const std::string file = (path("plain") + "/servers.ini").toStdString();
    AddServerDialog dialog(nullptr, file, &m_boxes);
    dialog.show();
    fill(dialog, "MyNet", "H", "6667");
    QTest::mouseClick(&dialog.addButton(), Qt::LeftButton);

    // The regular file standing where the folder should be still holds its text, so the failed add
    // neither replaced nor truncated it.
    EXPECT_EQ(contents(path("plain")), "keep");
    ASSERT_EQ(m_boxes.shown.size(), 1u);
    // The message names the whole path the dialog was given.
    EXPECT_EQ(m_boxes.shown[0], "The server was not added: Parlox could not write to " + file +
                                    ". The file was left as it was.");
    // Still open with what was typed, to try again or cancel.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.serverName().text(), "MyNet");
}

// The example list beside the program offers the private server that `./run --local` starts.
TEST(ShippedServerList, LocalTestReachesThePortOfTheLocalServer) {
    // PARLOX_SOURCE_DIR must be a string literal, joined by the compiler to "/run", so the script
    // and list are read from the source tree.
    const QString run = QString::fromUtf8(contents(PARLOX_SOURCE_DIR "/run"));
    // MultilineOption lets ^ and $ match at each line of the script, so local_port=<digits> is
    // found anywhere in it; captured(1) holds the digits alone.
    const QRegularExpressionMatch port =
        QRegularExpression("^local_port=(\\d+)$", QRegularExpression::MultilineOption).match(run);
    ASSERT_TRUE(port.hasMatch());

    const ServerList list = ServerList::read(PARLOX_SOURCE_DIR "/servers.ini");
    const ServerList::Target target = list.lookup("Local:test");
    EXPECT_EQ(target.host, "127.0.0.1");
    // The shipped entry writes its port the way Add does, port then GROUP.
    EXPECT_EQ(target.ports, port.captured(1).toStdString() + "GROUP");
    EXPECT_GE(list.entries().size(), 4u);
}

} // namespace
