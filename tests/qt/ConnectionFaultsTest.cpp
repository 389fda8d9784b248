// What the program does when things go wrong around it: the server cuts the connection in the
// middle of its replies, or the settings file is garbage. It goes on, says so where a user looks,
// and keeps what it already had.
#include "app/qt/Program.h"
#include "conversation/ChannelWindow.h"
#include "support/ProgramOverFakeServer.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <random>

namespace parlox::app {
namespace {

constexpr int Wait = 5000;

class ConnectionFaultsTest : public test::RegisteredProgram {};

TEST_F(ConnectionFaultsTest, AServerThatCutsOffMidRepliesLeavesWhatItSaidAndTheProgramReconnects) {
    peer->write(":irc.test 001 kim :Welcome\r\n"
                ":irc.test 375 kim :- message of the day\r\n"
                ":irc.test 372 kim :- first line\r\n"
                ":kim!k@h JOIN :#x\r\n"
                ":irc.test 353 kim = #x :amy @bob\r\n"
                ":irc.test 372 kim :- second li");
    peer->flush();
    conversation::ChannelWindow* channel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (channel = program->directory().findChannelWindow("#x")) != nullptr; },
        Wait));
    peer->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !program->connected(); }, Wait));

    const std::string said = program->statusWindow().conversation().plainText();
    for (const char* text :
         {"first line", "second li", "Disconnected from server", "Reconnecting in 10 s"})
        EXPECT_NE(said.find(text), std::string::npos) << text << " in " << said;
    // Waiting to reconnect, the connect button stays pressed.
    EXPECT_TRUE(program->mainWindow().connectAction().isChecked());
    // The channel's window and its text stay for the user to read; it lists no one.
    ASSERT_EQ(program->directory().findChannelWindow("#x"), channel);
    EXPECT_EQ(channel->nickList().count(), 0);
    EXPECT_NE(channel->view()->plainText().find("Disconnected (closed by the server)"),
              std::string::npos);

    // The connect button stops the waiting, and connects again at once when pressed again.
    program->mainWindow().connectAction().trigger();
    EXPECT_FALSE(program->mainWindow().connectAction().isChecked());
    EXPECT_NE(program->statusWindow().conversation().plainText().find("Reconnecting stopped."),
              std::string::npos);
    program->mainWindow().connectAction().trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, Wait));
}

TEST(ConnectionFaults, AGarbageSettingsFileIsReadAsDefaultsAndTheProgramStarts) {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         "/Parlox/Parlox.conf";
    QFile file(path);
    const QByteArray before = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    // Restores the run's own settings (the ident port among them) whatever happens below.
    struct Restore {
        QString path;
        QByteArray bytes;
        ~Restore() {
            QFile out(path);
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                out.write(bytes);
        }
    } restore{path, before};

    static const char start[] = "[fonts]\nsize=\xff\xfe\x01\nfont=\x00\x7f\n[show\njoin=\n"
                                "[Environment]\nMDI=x\n";
    QByteArray garbage(start, sizeof start - 1);
    std::mt19937 random(3);
    for (int i = 0; i < 4000; ++i)
        garbage += static_cast<char>(random());
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(garbage);
    }

    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    platform::ScriptedMessageBoxes boxes;
    CommandLine commandLine;
    commandLine.server = ServerAddress{"127.0.0.1", server.serverPort()};
    commandLine.nick = "kim";
    Program program(commandLine, ProgramOptions{&boxes, [] {}});
    program.start();
    // Values that cannot be read fall back to their defaults.
    EXPECT_TRUE(program.state().mdi);
    EXPECT_TRUE(program.state().show.join);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, Wait));
}

} // namespace
} // namespace parlox::app
