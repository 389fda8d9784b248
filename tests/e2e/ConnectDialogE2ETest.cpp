// The whole program against a real ngircd: the user fills the connect dialog at start-up, picks
// the local server from the server list, and lands in the product channel and his own; the
// toolbar's connect button disconnects and connects again.
#include "app/qt/Program.h"
#include "conversation/ChannelWindow.h"
#include "platform/memory/MemorySecretStore.h"
#include "platform/memory/ScriptedMessageBoxes.h"
#include "platform/qt/QtSettingsStore.h"
#include "settings/qt/ConnectDialogWidget.h"
#include "support/NgircdServer.h"
#include "support/RawIrcClient.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace parlox::test {
namespace {

constexpr int Wait = 10000;
using Box = settings::ConnectDialogView::Box;

// A server list in `folder` whose one entry, "Local:test", is the test's server; its file name.
std::string localServerList(const QTemporaryDir& folder, quint16 port) {
    QFile servers(folder.filePath("servers.ini"));
    EXPECT_TRUE(servers.open(QIODevice::WriteOnly));
    servers.write("[servers]\nn0=Local:test:127.0.0.1:" + QByteArray::number(port) +
                  "GROUP:Local\n");
    return servers.fileName().toStdString();
}

TEST_F(NgircdTest, TheFilledDialogConnectsToAListedServerAndJoinsTheProductAndTypedChannels) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    platform::ScriptedMessageBoxes boxes;
    platform::MemorySecretStore secrets;
    app::Program program(
        app::CommandLine{},
        app::ProgramOptions{&boxes, [] {}, localServerList(folder, server.port()), &secrets});
    settings::ConnectDialogWidget& dialog = program.connectDialogWidget();

    // The user fills the dialog the load waits in, and presses Connect.
    QTimer::singleShot(0, &dialog, [&] {
        ASSERT_TRUE(dialog.isVisible());
        QTest::keyClicks(&dialog.box(Box::Nick), "kim");
        QTest::keyClicks(&dialog.box(Box::Password), "secret");
        dialog.serverBox().setCurrentIndex(dialog.serverBox().findText("Local:test"));
        secrets.answerAll(); // the keyring has no server password for it
        QTest::mouseClick(&dialog.downArrow(), Qt::LeftButton);
        QTest::keyClicks(&dialog.box(Box::RealName), "Kim Real");
        QTest::keyClicks(&dialog.box(Box::Email), "kim@example.org");
        dialog.box(Box::Channel).clear();
        QTest::keyClicks(&dialog.box(Box::Channel), "chat,#side");
        QTest::mouseClick(&dialog.connectButton(), Qt::LeftButton);
    });
    QTimer::singleShot(Wait, &dialog, [&] { dialog.hide(); }); // never hang on a failure
    program.start();

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(boxes.shown, std::vector<std::string>{});
    EXPECT_EQ(dialog.box(Box::Channel).text(), "#chat,#side");
    EXPECT_TRUE(program.mainWindow().connectAction().isChecked());
    conversation::WindowDirectory& windows = program.directory();
    auto joined = [&] {
        for (const char* channel : {"#parlox", "#chat", "#side"}) {
            conversation::ChannelWindow* window = windows.findChannelWindow(channel);
            if (!window || window->nickList().count() == 0)
                return false;
        }
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(joined, Wait)) << program.statusWindow().conversation().plainText();
    const std::string status = program.statusWindow().conversation().plainText();
    std::string trying = "Trying to connect 127.0.0.1 on port ";
    trying += std::to_string(server.port());
    EXPECT_NE(status.find(trying), std::string::npos) << status;
    EXPECT_FALSE(program.connectAttempts().retryTimer().enabled());
    EXPECT_TRUE(program.mainWindow().connectAction().isChecked());
    EXPECT_EQ(program.connection().nicko(), "kim");

    // What was typed is stored for the next start, the password in the keyring only.
    secrets.answerAll();
    EXPECT_EQ(secrets.secrets["nick password"], "secret");
    platform::QtSettingsStore stored;
    EXPECT_EQ(stored.read("connection", "server", "?"), "Local:test");
    EXPECT_EQ(stored.read("connection", "channel", "?"), "#chat,#side");
    EXPECT_EQ(stored.read("connection", "realname", "?"), "Kim Real");
    EXPECT_EQ(stored.read("connection", "pass", "none"), "none");

    // The connect button disconnects with the quit message: the channel windows and their
    // panels stay, each saying so and listing no one.
    QAction& button = program.mainWindow().connectAction();
    conversation::ChannelWindow* chat = windows.findChannelWindow("#chat");
    button.trigger();
    EXPECT_FALSE(button.isChecked());
    EXPECT_FALSE(program.connection().connected());
    for (const char* channel : {"#parlox", "#chat", "#side"}) {
        conversation::ChannelWindow* window = windows.findChannelWindow(channel);
        ASSERT_NE(window, nullptr) << channel;
        EXPECT_EQ(window->nickList().count(), 0) << channel;
        EXPECT_NE(window->view()->plainText().find("Disconnected (you disconnected)"),
                  std::string::npos)
            << channel;
    }
    EXPECT_EQ(program.mainWindow().panelStrip().panelCount(), 4);
    EXPECT_FALSE(program.mainWindow().nickIdentifyAction().isEnabled());
    const std::string after = program.statusWindow().conversation().plainText();
    EXPECT_NE(after.find("Disconnected"), std::string::npos) << after;
    EXPECT_EQ(after.find("Disconnected from server"), std::string::npos) << after;

    // And connects again at once; the dialog, opened meanwhile, goes when the connection is made.
    program.mainWindow().optionsButton().trigger();
    EXPECT_TRUE(dialog.isVisible());
    button.trigger();
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(program.connectAttempts().retryTimer().interval(), 5);
    EXPECT_TRUE(QTest::qWaitFor(joined, Wait)) << program.statusWindow().conversation().plainText();
    // Into the same windows.
    EXPECT_EQ(windows.findChannelWindow("#chat"), chat);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(program.connectAttempts().retryTimer().enabled());
}

// The server password as a user gives it: kept in the keyring for the server list's entry,
// shown when the entry is picked, sent at Connect. Against a server that asks for one and a
// server that asks for none (which refuses a PASS it does not expect).
TEST(ServerPasswordE2E, TheKeyringsPasswordOfThePickedServerRegistersOnlyWhereOneIsAsked) {
    for (const char* password : {"lantern", ""}) {
        SCOPED_TRACE(password);
        NgircdServer server;
        server.setServerPassword(QString::fromUtf8(password));
        ASSERT_TRUE(server.start());
        // The server takes a PASS only when it has a password, and then only the right one.
        RawIrcClient other(QStringLiteral("lee"));
        other.setServerPassword(*password ? QStringLiteral("wrong") : QStringLiteral("any"));
        ASSERT_TRUE(other.connectTo(server.port()));
        EXPECT_FALSE(other.registerUser());

        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        platform::ScriptedMessageBoxes boxes;
        platform::MemorySecretStore secrets;
        if (*password)
            secrets.secrets["server password local:test"] = password;
        app::Program program(
            app::CommandLine{},
            app::ProgramOptions{&boxes, [] {}, localServerList(folder, server.port()), &secrets});
        settings::ConnectDialogWidget& dialog = program.connectDialogWidget();

        std::string shown = "?";
        QTimer::singleShot(0, &dialog, [&] {
            dialog.box(Box::Nick).setText("kim");
            dialog.box(Box::RealName).setText("Kim Real");
            dialog.box(Box::Email).setText("kim@example.org");
            dialog.serverBox().setCurrentIndex(dialog.serverBox().findText("Local:test"));
            secrets.answerAll();
            shown = dialog.box(Box::ServerPassword).text().toStdString();
            QTest::mouseClick(&dialog.connectButton(), Qt::LeftButton);
        });
        QTimer::singleShot(Wait, &dialog, [&] { dialog.hide(); }); // never hang on a failure
        program.start();

        EXPECT_EQ(shown, password);
        EXPECT_EQ(boxes.shown, std::vector<std::string>{});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return program.directory().findChannelWindow("#parlox") != nullptr; }, Wait))
            << program.statusWindow().conversation().plainText();
        EXPECT_EQ(program.connection().nicko(), "kim");
        EXPECT_EQ(program.state().connection.serverPass, password);
        secrets.answerAll();
        EXPECT_EQ(secrets.secrets.count("server password local:test"), *password ? 1u : 0u);
    }
}

} // namespace
} // namespace parlox::test
