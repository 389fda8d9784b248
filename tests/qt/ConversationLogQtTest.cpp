// Conversation logs through the whole program: a session's lines in the files under
// $XDG_DATA_HOME, the option on the "Options" page, and a logs folder that cannot be made.
#include "app/qt/Program.h"
#include "conversation/ChannelWindow.h"
#include "conversation/ConversationLog.h"
#include "conversation/PrivateWindow.h"
#include "platform/memory/ManualTimer.h"
#include "platform/qt/QtFileSystem.h"
#include "platform/qt/QtSettingsStore.h"
#include "support/ProgramOverFakeServer.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace parlox::app {
namespace {

QString contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The program with its data folder (and so its logs) in a folder of the test, and logging set
// on or off in the settings before it starts.
class LoggedSession : public test::RegisteredProgram {
protected:
    // No setting when `logging` is empty.
    void start(std::optional<bool> logging, const QString& dataHome) {
        if (qEnvironmentVariableIsSet("XDG_DATA_HOME"))
            m_previousDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
        if (logging)
            platform::QtSettingsStore().write("logs", "conversations", *logging ? "1" : "0");
        else
            forgetSetting();
        RegisteredProgram::SetUp();
    }
    void SetUp() override { ASSERT_TRUE(data.isValid()); }
    void TearDown() override {
        RegisteredProgram::TearDown();
        if (m_previousDataHome)
            qputenv("XDG_DATA_HOME", *m_previousDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
        forgetSetting();
    }
    static void forgetSetting() {
        QSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      "/Parlox/Parlox.conf",
                  QSettings::IniFormat)
            .remove("logs/conversations");
        platform::QtSettingsStore().write("show", "scrollback", "0");
    }
    void serverSays(const QByteArray& lines) {
        peer->write(lines);
        ASSERT_TRUE(peer->waitForBytesWritten(1000));
    }
    QString logsFolder() const { return data.path() + "/Parlox/logs"; }
    QString statusText() const {
        return QString::fromStdString(program->statusWindow().conversation().plainText());
    }

    QTemporaryDir data;

private:
    std::optional<QByteArray> m_previousDataHome;
};

const QByteArray Session = ":irc.test 001 kim :Welcome\r\n"
                           ":irc.test 005 kim NETWORK=TestNet :are supported\r\n"
                           ":kim!k@h JOIN :#Logs\r\n"
                           ":ann!a@h PRIVMSG #Logs :hello \x02there\x02 caf\xe9\r\n"
                           ":ann!a@h PRIVMSG kim :psst\r\n";

TEST_F(LoggedSession, TheSessionsLinesAreInItsFilesWithinASecondAndAtTheEnd) {
    ASSERT_NO_FATAL_FAILURE(start(true, data.path()));
    serverSays(Session);
    const QString channelLog = logsFolder() + "/testnet/#logs.log";
    const QString privateLog = logsFolder() + "/testnet/ann.log";
    // Written on the one-second timer while the program runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return contents(channelLog).contains("hello there"); }, 3000))
        << contents(channelLog).toStdString();
    serverSays(":ann!a@h PRIVMSG #Logs :bye\r\n");
    QTest::qWait(50);
    program.reset(); // the program ends: what waits is written
    const QString channel = contents(channelLog);
    const QRegularExpression stamp(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] )");
    EXPECT_TRUE(channel.startsWith("--- Log opened ")) << channel.toStdString();
    EXPECT_TRUE(QRegularExpression(stamp.pattern() + R"([^\n]*hello there café\n)")
                    .match(channel)
                    .hasMatch())
        << channel.toStdString();
    EXPECT_TRUE(channel.contains(QRegularExpression(stamp.pattern() + R"([^\n]*bye\n)")))
        << channel.toStdString();
    EXPECT_FALSE(channel.contains('\x02')) << "no colour codes";
    EXPECT_TRUE(contents(privateLog).contains("psst\n")) << contents(privateLog).toStdString();
    EXPECT_FALSE(QFile::exists(logsFolder() + "/testnet/status.log"))
        << "the status window is not logged";
}

TEST_F(LoggedSession, OffByDefaultNothingIsWritten) {
    ASSERT_NO_FATAL_FAILURE(start(std::nullopt, data.path()));
    serverSays(Session);
    QTest::qWait(1500);
    program.reset();
    EXPECT_FALSE(QDir(logsFolder()).exists());
}

TEST_F(LoggedSession, ALogsFolderThatCannotBeMadeIsToldOnceAndTheProgramGoesOn) {
    // The data folder is a file: no folder can be made beneath it, whoever runs the test.
    QFile blocker(data.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_NO_FATAL_FAILURE(start(true, blocker.fileName()));
    serverSays(Session);
    const char* told = "Cannot write the conversation log ";
    EXPECT_TRUE(QTest::qWaitFor([&] { return statusText().contains(told); }, 3000));
    serverSays(":ann!a@h PRIVMSG #Logs :more\r\nPING :still-there\r\n");
    EXPECT_EQ(nextLine("PONG"), QByteArray("PONG still-there"));
    QTest::qWait(1500);
    // Once for each conversation that could not be logged: the channel and the private one.
    EXPECT_EQ(statusText().count(told), 2) << statusText().toStdString();
}

// Each conversation's last lines come back dimmed in its window after a restart, above a marker,
// whether or not it is logged.
TEST_F(LoggedSession, ARestartShowsTheLastLinesOfEachConversationAgain) {
    platform::QtSettingsStore().write("show", "scrollback", "2");
    ASSERT_NO_FATAL_FAILURE(start(false, data.path()));
    serverSays(Session + ":ann!a@h PRIVMSG #Logs :second\r\n:ann!a@h PRIVMSG #Logs :third\r\n");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto* window = program->directory().findChannelWindow("#Logs");
            return window && window->view()->plainText().find("third") != std::string::npos;
        },
        3000));
    ASSERT_NO_FATAL_FAILURE(restartProgram());
    serverSays(Session);
    conversation::PrivateWindow* chat = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (chat = program->directory().findPrivateWindow("ann")) != nullptr; }, 3000));
    const std::string channel = program->directory().findChannelWindow("#Logs")->view()->plainText();
    const std::string marker = "end of the previous session";
    const auto second = channel.find("] <ann> second");
    const auto third = channel.find("] <ann> third");
    const auto end = channel.find(marker);
    const auto now = end == std::string::npos ? end : channel.find("hello there", end);
    EXPECT_NE(second, std::string::npos) << channel;
    EXPECT_TRUE(second < third && third < end && end < now && now != std::string::npos) << channel;
    EXPECT_EQ(channel.find("hello there"), now) << "two lines kept: the oldest is gone\n" << channel;
    EXPECT_NE(chat->view()->plainText().find("psst"), std::string::npos);
    EXPECT_LT(chat->view()->plainText().find(marker), chat->view()->plainText().rfind("psst"));
    EXPECT_FALSE(QDir(logsFolder()).exists()) << "without logging";

    // A chat the user opens himself shows its lines of before at once.
    ASSERT_NO_FATAL_FAILURE(restartProgram());
    serverSays(":irc.test 001 kim :Welcome\r\n:irc.test 005 kim NETWORK=TestNet :are supported\r\n");
    QTest::qWait(100);
    program->chatOpener().chatwith("ann");
    conversation::PrivateWindow* opened = program->directory().findPrivateWindow("ann");
    ASSERT_NE(opened, nullptr);
    const std::string shown = opened->view()->plainText();
    EXPECT_NE(shown.find("psst"), std::string::npos) << shown;
    EXPECT_NE(shown.find(marker), std::string::npos) << shown;
}

TEST_F(LoggedSession, TheOptionIsOnTheOptionsPageAndActsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(start(false, data.path()));
    auto* box = program->connectDialogWidget().findChild<QCheckBox*>("chkLogs");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    auto* folder = program->connectDialogWidget().findChild<QLabel*>("lblLogsFolder");
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(folder->text().endsWith(logsFolder())) << folder->text().toStdString();

    box->click();
    EXPECT_TRUE(program->state().logConversations);
    EXPECT_EQ(platform::QtSettingsStore().read("logs", "conversations", "none"), "1");
    serverSays(Session);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return contents(logsFolder() + "/testnet/#logs.log").contains("hello there"); },
        3000));
    box->click();
    EXPECT_FALSE(program->state().logConversations);
    EXPECT_EQ(platform::QtSettingsStore().read("logs", "conversations", "none"), "0");
}

// Real files: more conversations than may be open at once leave at most the limit of files
// open in the process, and a file closed for others and opened again keeps its earlier lines.
TEST(ConversationLogFiles, MoreConversationsThanOpenFilesKeepEveryLine) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto openFiles = [] {
        return static_cast<int>(
            QDir("/proc/self/fd")
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                .size());
    };
    const int before = openFiles();
    platform::QtFileSystem files;
    std::tm now{};
    now.tm_year = 126;
    now.tm_mday = 1;
    auto timer = std::make_unique<platform::ManualTimer>();
    platform::ManualTimer& flushTimer = *timer;
    std::vector<std::string> reports;
    conversation::ConversationLog log({files, std::move(timer),
                                       std::filesystem::path(folder.path().toStdString()),
                                       [] { return true; }, [&] { return now; },
                                       [&](const std::string& text) { reports.push_back(text); }});
    constexpr int Conversations = 300;
    int mostOpen = 0;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < Conversations; ++i)
            log.append({"net", "#c" + std::to_string(i)}, "round " + std::to_string(round));
        flushTimer.fire();
        mostOpen = std::max(mostOpen, openFiles() - before);
    }
    // The process's count: a few to spare for anything else that opens a file meanwhile.
    EXPECT_LE(mostOpen, static_cast<int>(conversation::ConversationLog::OpenFileLimit) + 4);
    EXPECT_TRUE(reports.empty());
    for (int i : {0, 150, Conversations - 1}) {
        const QString text = contents(folder.path() + "/net/#c" + QString::number(i) + ".log");
        EXPECT_EQ(text, "--- Log opened 2026-01-01 00:00:00\n[2026-01-01 00:00:00] round 0\n"
                        "[2026-01-01 00:00:00] round 1\n")
            << i;
    }
}

} // namespace
} // namespace parlox::app
