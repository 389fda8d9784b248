// The connect dialog in the whole program, offscreen: the start-up that waits for it, its
// controls, and attempts at ports where nobody listens.
#include "settings/qt/ConnectDialogWidget.h"
#include "app/qt/Program.h"
#include "platform/memory/MemorySecretStore.h"
#include "platform/memory/ScriptedMessageBoxes.h"
#include "platform/qt/QtSettingsStore.h"
#include "settings/qt/AddServerDialog.h"

#include <QApplication>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace parlox::app {
namespace {

// Milliseconds qWaitFor may wait for each refused attempt.
constexpr int Wait = 10000;
using Box = settings::ConnectDialogView::Box;

// Runs `work` once the connect dialog is shown (the start-up's load waits in it), and hides the
// dialog should the work leave it open, so that a failing test cannot hang.
void whenDialogShows(Program& program, std::function<void()> work) {
    // The timer fires from whatever event loop is running, including the one in which start()
    // waits on the dialog, and checks every 10 ms whether the dialog is visible.
    auto* poll = new QTimer;
    poll->setInterval(10);
    // work is moved into the lambda, so it lives as long as the connection; program is taken by
    // reference and must outlive the timer.
    QObject::connect(poll, &QTimer::timeout, [poll, &program, work = std::move(work)] {
        settings::ConnectDialogWidget& dialog = program.connectDialogWidget();
        if (!dialog.isVisible())
            return;
        // Stopping before the work keeps a nested event loop inside the work, such as a modal
        // dialog's, from running it a second time; deleteLater frees the parentless timer once
        // control returns to the event loop.
        poll->stop();
        poll->deleteLater();
        work();
        // The hide is queued for a later turn, after the work: if the work already closed the
        // dialog it does nothing, and if the work left it open start() is not left waiting.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.hide(); });
    });
    poll->start();
}

class ConnectDialogProgramTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // Later tests of the same run start without connecting on their own.
    void TearDown() override {
        program.reset();
        platform::QtSettingsStore().write("show", "chkstart", "0");
    }

    // Makes the list in the temporary folder; makeProgram uses the same path on its own, so
    // callers may ignore the result.
    std::filesystem::path writeServers(const QByteArray& text) {
        QFile file(folder.filePath("servers.ini"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName().toStdString();
    }
    // The Program gets the scripted boxes, an empty callback, the temporary list's path and the
    // in-memory keyring; each call replaces any earlier Program.
    void makeProgram(CommandLine commandLine = {}) {
        program = std::make_unique<Program>(
            commandLine,
            ProgramOptions{&boxes, [] {}, folder.filePath("servers.ini").toStdString(), &secrets});
    }
    // The status window's conversation as plain text, which count() searches.
    std::string statusText() { return program->statusWindow().conversation().plainText(); }
    // Counts matches that do not overlap, because each search resumes past the end of the last
    // match: "aa" in "aaa" counts once.
    std::size_t count(const std::string& text) {
        const std::string all = statusText();
        std::size_t found = 0;
        for (std::size_t at = all.find(text); at != std::string::npos;
             at = all.find(text, at + text.size()))
            ++found;
        return found;
    }

    QTemporaryDir folder;
    platform::ScriptedMessageBoxes boxes;
    platform::MemorySecretStore secrets;
    std::unique_ptr<Program> program;
};

TEST_F(ConnectDialogProgramTest, StartUpWaitsInTheDialogWhoseControlsAreAsDescribed) {
    // The only list entry follows the four built-in networks in the server box.
    writeServers("[servers]\nn0=Local:test:127.0.0.1:1GROUP:Local\n");
    makeProgram();
    settings::ConnectDialogWidget& dialog = program->connectDialogWidget();
    // Starts true, so if the dialog never shows, the check after start() fails.
    bool joinMarkedWhileOpen = true;
    whenDialogShows(*program, [&] {
        // Shown modally, collapsed, before the Show menu's marks are set.
        EXPECT_TRUE(dialog.isModal());
        joinMarkedWhileOpen = program->mainWindow().showAction(ShowEntry::Join).isChecked();
        EXPECT_EQ(dialog.objectName(), "Dialog");
        EXPECT_EQ(dialog.windowTitle(), "Parlox Options");
        EXPECT_EQ(dialog.pages().count(), 4);
        EXPECT_EQ(dialog.pages().tabText(0), "General");
        // Collapsed the dialog is 332 by 220 pixels; opened, its height becomes 434 while its
        // width stays the same.
        EXPECT_EQ(dialog.size(), QSize(4980 / 15, 3300 / 15));
        EXPECT_FALSE(dialog.lowerPart().isVisible());
        EXPECT_EQ(dialog.box(Box::Password).echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog.box(Box::ServerPassword).echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog.box(Box::Channel).text(), "#Parlox");
        QStringList items;
        for (int i = 0; i < dialog.serverBox().count(); ++i)
            items << dialog.serverBox().itemText(i);
        EXPECT_EQ(items, QStringList({"DALNET", "IRCNET", "UNDERNET", "EFNET", "Local:test"}));
        QStringList labels;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        for (const char* text : {"Nickname :", "Password : (optional)", "Server :",
                                 "Server password :", "Add new server", "*Real Name :", "*Email :",
                                 "Auto join channels* :", "*Separate channels using comma."})
            EXPECT_TRUE(labels.contains(text)) << text;

        QTest::mouseClick(&dialog.downArrow(), Qt::LeftButton);
        EXPECT_EQ(dialog.size(), QSize(4980 / 15, 6510 / 15));
        EXPECT_TRUE(dialog.lowerPart().isVisible());
        EXPECT_FALSE(dialog.downArrow().isVisible());
        QTest::mouseClick(&dialog.upArrow(), Qt::LeftButton);
        EXPECT_EQ(dialog.size(), QSize(4980 / 15, 3300 / 15));
        EXPECT_TRUE(dialog.downArrow().isVisible());

        // "Add new server" opens the add-server dialog modally; the server added is shown at
        // once with its password, which goes to the keyring.
        QString opened;
        // Clicking the label opens the add dialog modally and blocks until it closes, so this
        // timer, due 50 ms later, runs inside that modal loop: it fills the boxes, presses Add,
        // then closes whatever modal is still open.
        QTimer::singleShot(50, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                // The cast lets a modal of another type be recorded in opened and closed without
                // being filled.
                if (auto* add = dynamic_cast<settings::AddServerDialog*>(modal)) {
                    add->serverName().setText("MyNet");
                    add->serverAddress().setText("irc.mynet.example");
                    add->portRange().setText("6667");
                    add->serverPassword().setText("net secret");
                    QTest::mouseClick(&add->addButton(), Qt::LeftButton);
                }
                modal->close();
            }
        });
        QTest::mouseClick(&dialog.addServerLabel(), Qt::LeftButton);
        EXPECT_EQ(opened, "Form4");
        EXPECT_EQ(dialog.serverBox().currentText(), "MyNet:new");
        EXPECT_EQ(dialog.box(Box::ServerPassword).text(), "net secret");
        // Keyring writes stay pending until answered; after answerAll the password is stored under
        // a key holding the name in lower case.
        secrets.answerAll();
        EXPECT_EQ(secrets.secrets["server password mynet:new"], "net secret");
        dialog.serverBox().setCurrentIndex(0); // picking another server shows its own
        EXPECT_EQ(dialog.box(Box::ServerPassword).text(), "");

        // Cancel after typing stores nothing; the texts stay in the boxes.
        QTest::keyClicks(&dialog.box(Box::Nick), "kim");
        QTest::mouseClick(&dialog.cancelButton(), Qt::LeftButton);
    });
    // start() returns only once the dialog is gone, so the checks after it see the end state.
    program->start();

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(joinMarkedWhileOpen);
    // The Join mark is set only after the dialog closes, as joinMarkedWhileOpen records.
    EXPECT_TRUE(program->mainWindow().showAction(ShowEntry::Join).isChecked());
    EXPECT_EQ(dialog.box(Box::Nick).text(), "kim");
    // Reading back the default "none" means Cancel wrote no nick.
    EXPECT_EQ(platform::QtSettingsStore().read("connection", "nick", "none"), "none");
    EXPECT_FALSE(program->mainWindow().connectAction().isChecked());
    EXPECT_FALSE(program->connectAttempts().retryTimer().enabled());
}

// A first port and the two after it where nothing listens on 127.0.0.1 right now.
int threeClosedPorts() {
    // Listening without a port lets the system pick a free one; that port and the next two are
    // then each bound to check them. Up to 50 tries; 0 if none fit.
    for (int tries = 0; tries < 50; ++tries) {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost))
            continue;
        const int first = probe.serverPort();
        probe.close();
        // Skipped so that first + 2 stays within 65535.
        if (first > 65533)
            continue;
        bool free = true;
        for (int port = first; port < first + 3 && free; ++port) {
            QTcpServer other;
            // Each probe closes when it leaves scope at the end of its loop turn, so the ports are
            // free again when returned, though another process may still take them later.
            free = other.listen(QHostAddress::LocalHost, static_cast<quint16>(port));
        }
        if (free)
            return first;
    }
    return 0;
}

TEST_F(ConnectDialogProgramTest, TheKeyringsPasswordFillsTheOpenDialogsPasswordBox) {
    writeServers("[servers]\n");
    // The keyring answers only on answerAll, so the box is empty until then.
    secrets.secrets["nick password"] = "kept";
    makeProgram();
    settings::ConnectDialogWidget& dialog = program->connectDialogWidget();
    QString beforeAnswer;
    QString afterAnswer;
    whenDialogShows(*program, [&] {
        beforeAnswer = dialog.box(Box::Password).text();
        secrets.answerAll();
        afterAnswer = dialog.box(Box::Password).text();
    });
    program->start();
    EXPECT_EQ(beforeAnswer, "");
    EXPECT_EQ(afterAnswer, "kept");
    // The nick password is never written into the settings.
    EXPECT_EQ(platform::QtSettingsStore().read("connection", "pass", "none"), "none");
}

TEST_F(ConnectDialogProgramTest, ConnectOnStartUpStepsThroughPortsWhereNobodyListensSayingWhy) {
    const int first = threeClosedPorts();
    ASSERT_NE(first, 0);
    writeServers("n0=Dead:ports:127.0.0.1:" + QByteArray::number(first) + "-" +
                 QByteArray::number(first + 2) + "GROUP:Dead\n");
    {
        platform::QtSettingsStore stored;
        // chkstart set to 1 connects on start-up without showing the dialog. The server is stored
        // as "dead:PORTS", yet the Server box shows the list's own spelling "Dead:ports".
        stored.write("show", "chkstart", "1");
        for (auto [key, value] : {std::pair{"server", "dead:PORTS"}, std::pair{"nick", "kim"},
                                  std::pair{"realname", "Kim"}, std::pair{"email", "k@e.org"}})
            stored.write("connection", key, value);
    }
    makeProgram();
    secrets.answerAll(); // the keyring has no server password for it
    program->start();

    // No dialog; only the start line, the button pressed, the first attempt left to the timer.
    EXPECT_FALSE(program->connectDialogWidget().isVisible());
    EXPECT_EQ(statusText(), "Starting connection...");
    EXPECT_TRUE(program->mainWindow().connectAction().isChecked());
    EXPECT_TRUE(program->connectAttempts().retryTimer().enabled());
    // The first attempt waits 2000 ms on the retry timer.
    EXPECT_EQ(program->connectAttempts().retryTimer().interval(), 2000);
    EXPECT_EQ(program->connectDialogWidget().box(Box::Server).text(), "Dead:ports");

    // The first attempt comes from the timer; the next ones are driven here.
    const std::string host = "127.0.0.1 on port ";
    // The first port appears again after the last: the attempts wrap back to the start of the
    // range.
    for (int port : {first, first + 1, first + 2, first}) {
        const std::string trying = "Trying to connect to" + host + std::to_string(port);
        const std::string refused =
            "Could not connect to " + host + std::to_string(port) + ": Connection refused";
        // Counting before waiting lets the wait see a new refusal even for a port that was already
        // refused.
        const std::size_t before = count(refused);
        ASSERT_TRUE(QTest::qWaitFor([&] { return count(refused) > before; }, Wait)) << statusText();
        EXPECT_GE(count(trying), before + 1);
        // tick() starts the next attempt at once instead of waiting for the retry timer.
        program->connectAttempts().tick();
    }
    // Attempts went in order, the status window said why each failed, and nothing was asked
    // before the seventh.
    const std::string text = statusText();
    std::size_t at = 0;
    for (int port : {first, first + 1, first + 2, first}) {
        // Each search starts where the last match was found, so the lines must appear in this
        // order.
        at = text.find("Trying to connect to" + host + std::to_string(port), at);
        ASSERT_NE(at, std::string::npos) << port << "\n" << text;
    }
    EXPECT_TRUE(program->mainWindow().connectAction().isChecked());
    // Every port refused, so no connection was made, though the connect button stays pressed.
    EXPECT_FALSE(program->connection().connected());
}

} // namespace
} // namespace parlox::app
