// A server that goes away and comes back, against a real ngircd: the windows stay with their
// text and say what happened, text typed meanwhile stays in the input line, and the program
// reconnects by itself into the same windows. The toolbar's disconnect says QUIT with the quit
// message and its connect rejoins the same windows.
#include "app/qt/Program.h"
#include "conversation/ChannelWindow.h"
#include "platform/memory/MemorySecretStore.h"
#include "platform/memory/ScriptedMessageBoxes.h"
#include "support/NgircdServer.h"
#include "support/RawIrcClient.h"

#include <QTest>

#include <gtest/gtest.h>

namespace parlox::test {
namespace {

constexpr int Wait = 10000;
// The first reconnect comes 10 s after the loss.
constexpr int ReconnectWait = 25000;

// Against a server that asks for a password (given through the keyring, as the user's) and one
// that asks for none.
class ReconnectE2E : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const std::string password = GetParam();
        server.setServerPassword(QString::fromStdString(password));
        ASSERT_TRUE(server.start());
        app::CommandLine commandLine;
        commandLine.server = app::ServerAddress{"127.0.0.1", server.port()};
        commandLine.nick = "kim";
        if (!password.empty())
            secrets.secrets["server password 127.0.0.1:" + std::to_string(server.port())] =
                password;
        program = std::make_unique<app::Program>(
            commandLine, app::ProgramOptions{&boxes, [] {}, {}, &secrets});
        program->start();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                secrets.answerAll();
                return inChannel("#parlox");
            },
            Wait))
            << said();
        program->connection().sendLine("JOIN #chat");
        ASSERT_TRUE(QTest::qWaitFor([&] { return inChannel("#chat"); }, Wait)) << said();
    }

    conversation::ChannelWindow* window(const char* channel) {
        return program->directory().findChannelWindow(channel);
    }
    // In the channel, its members listed.
    bool inChannel(const char* channel) {
        conversation::ChannelWindow* found = window(channel);
        return found && found->inChannel() && found->nickList().count() > 0;
    }
    std::string said() { return program->statusWindow().conversation().plainText(); }
    static bool shows(conversation::ChannelWindow* window, const std::string& text) {
        return window->view()->plainText().find(text) != std::string::npos;
    }

    NgircdServer server;
    platform::ScriptedMessageBoxes boxes;
    platform::MemorySecretStore secrets;
    std::unique_ptr<app::Program> program;
};

TEST_P(ReconnectE2E, AStoppedServerIsReconnectedIntoTheSameWindows) {
    conversation::ChannelWindow* chat = window("#chat");
    conversation::ChannelWindow* product = window("#parlox");
    chat->input().setText("before the restart");
    chat->enter();

    server.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !program->connected(); }, Wait));
    for (conversation::ChannelWindow* each : {chat, product}) {
        EXPECT_TRUE(shows(each, "Disconnected (")) << each->view()->plainText();
        EXPECT_EQ(each->nickList().count(), 0);
        EXPECT_FALSE(each->inChannel());
    }
    EXPECT_TRUE(shows(chat, "before the restart")) << "the text stays";
    EXPECT_NE(said().find("Reconnecting in 10 s"), std::string::npos) << said();

    // Typed while disconnected: not shown as sent, kept in the input line.
    chat->input().setText("while it is away");
    chat->enter();
    EXPECT_EQ(chat->input().text(), "while it is away");
    EXPECT_TRUE(shows(chat, "Not connected"));

    ASSERT_TRUE(server.startAgain());
    ASSERT_TRUE(QTest::qWaitFor([&] { return inChannel("#chat") && inChannel("#parlox"); },
                                ReconnectWait))
        << said();
    EXPECT_EQ(window("#chat"), chat);
    EXPECT_EQ(window("#parlox"), product);

    // What stayed in the input line goes out now.
    RawIrcClient amy(QStringLiteral("amy"));
    amy.setServerPassword(QString::fromUtf8(GetParam()));
    ASSERT_TRUE(amy.connectAndRegister(server.port()));
    amy.send(QStringLiteral("JOIN #chat"));
    ASSERT_TRUE(amy.waitForLine(QStringLiteral(" 366 ")));
    chat->enter();
    EXPECT_TRUE(amy.waitForLine(QStringLiteral("PRIVMSG #chat :while it is away")));
}

TEST_P(ReconnectE2E, TheToolbarsDisconnectQuitsAndItsConnectRejoinsTheSameWindows) {
    RawIrcClient amy(QStringLiteral("amy"));
    amy.setServerPassword(QString::fromUtf8(GetParam()));
    ASSERT_TRUE(amy.connectAndRegister(server.port()));
    amy.send(QStringLiteral("JOIN #chat"));
    ASSERT_TRUE(amy.waitForLine(QStringLiteral(" 366 ")));
    conversation::ChannelWindow* chat = window("#chat");

    QAction& button = program->mainWindow().connectAction();
    button.trigger();
    const std::optional<QString> quit = amy.waitForLine(QStringLiteral(" QUIT "));
    ASSERT_TRUE(quit);
    EXPECT_TRUE(quit->contains(QStringLiteral("Parlox"))) << quit->toStdString();
    EXPECT_TRUE(shows(chat, "Disconnected (you disconnected)"));
    EXPECT_FALSE(program->connectAttempts().reconnecting());

    button.trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inChannel("#chat"); }, Wait)) << said();
    EXPECT_EQ(window("#chat"), chat);
}

INSTANTIATE_TEST_SUITE_P(ServerPassword, ReconnectE2E, testing::Values("", "lantern"),
                         [](const auto& info) {
                             return std::string(*info.param ? "Asked" : "None");
                         });

} // namespace
} // namespace parlox::test
