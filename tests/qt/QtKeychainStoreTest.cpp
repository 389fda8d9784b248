// The keyring adapter where no keyring service runs: the tests' session bus address leads
// nowhere, so every request fails at once, as on a desktop without a keyring.
#include "platform/qt/QtKeychainStore.h"
#include "app/qt/Program.h"
#include "platform/memory/ScriptedMessageBoxes.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace parlox::platform {
namespace {

constexpr int Wait = 10000;

// Points the session bus at nothing for the test, whatever the environment said.
class NoKeyringTest : public testing::Test {
protected:
    void SetUp() override {
        m_saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/parlox-no-session-bus");
    }
    void TearDown() override { qputenv("DBUS_SESSION_BUS_ADDRESS", m_saved); }

private:
    QByteArray m_saved;
};

TEST_F(NoKeyringTest, EveryRequestFailsLaterSayingWhyWithoutTheSecret) {
    QtKeychainStore store;
    std::vector<SecretAnswer> answers;
    bool returned = false;
    auto keep = [&](const SecretAnswer& answer) {
        EXPECT_TRUE(returned) << "answered before the request returned";
        answers.push_back(answer);
    };
    store.read("nick password", keep);
    store.write("nick password", "hunter2", keep);
    store.remove("nick password", keep);
    returned = true;

    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 3; }, Wait));
    for (const SecretAnswer& answer : answers) {
        EXPECT_FALSE(answer.ok);
        EXPECT_FALSE(answer.failure.empty());
        EXPECT_EQ(answer.failure.find("hunter2"), std::string::npos) << answer.failure;
        EXPECT_FALSE(answer.secret);
    }
}

TEST_F(NoKeyringTest, NoAnswerComesOnceTheStoreIsGone) {
    int answers = 0;
    {
        QtKeychainStore store;
        store.write("nick password", "hunter2", [&](const SecretAnswer&) { ++answers; });
    }
    QTest::qWait(300);
    EXPECT_EQ(answers, 0);
}

// The whole program over the keyring adapter: the password of a Connect cannot be kept, the
// status window says so once, and the password and the attempts go on for the run.
TEST_F(NoKeyringTest, TheProgramKeepsThePasswordForTheRunAndSaysOnceItWillNotBeRemembered) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ScriptedMessageBoxes boxes;
    app::Program program(
        app::CommandLine{},
        app::ProgramOptions{&boxes, [] {}, folder.filePath("none.ini").toStdString()});
    settings::ConnectDialogWidget& dialog = program.connectDialogWidget();
    using Box = settings::ConnectDialogView::Box;
    auto status = [&] { return program.statusWindow().conversation().plainText(); };
    const std::string notice = "could not be saved in the desktop keyring";

    for (const char* password : {"hunter2", "hunter3"}) {
        dialog.box(Box::Nick).setText("kim");
        dialog.box(Box::Password).setText(password);
        dialog.serverBox().setEditText("127.0.0.1");
        dialog.box(Box::RealName).setText("Kim");
        dialog.box(Box::Email).setText("k@e.org");
        // The first Connect waits for the keyring to say whether the server has a password; it
        // cannot say, and the attempt goes without one.
        program.connectDialog().connect();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return status().find(notice) != std::string::npos; }, Wait))
            << status();
        QTest::qWait(100); // a second notice would have come by now
        EXPECT_EQ(program.state().connection.pass, password);
        EXPECT_EQ(dialog.box(Box::Password).text().toStdString(), password);
    }
    const std::string text = status();
    EXPECT_EQ(text.find(notice), text.rfind(notice)) << text;
    EXPECT_EQ(text.find("hunter"), std::string::npos) << text;
    EXPECT_NE(text.find("Trying to connect 127.0.0.1"), std::string::npos) << text;
    EXPECT_TRUE(boxes.shown.empty());
}

// A real keyring: gnome-keyring on a session bus of its own. The test runs its own program
// again inside `dbus-run-session`, and that run makes the round trip (the tests' main points
// the bus elsewhere, so the run takes the session's address back first).
constexpr const char* KeyringBusVariable = "PARLOX_TEST_KEYRING_BUS";

void roundTrip() {
    qputenv("DBUS_SESSION_BUS_ADDRESS", qgetenv(KeyringBusVariable));
    QtKeychainStore store;
    std::vector<SecretAnswer> answers;
    auto keep = [&](const SecretAnswer& answer) { answers.push_back(answer); };
    store.write("nick password", "p\xc3\xa4ss word", keep);
    store.read("nick password", keep);
    store.remove("nick password", keep);
    store.read("nick password", keep);
    store.remove("nick password", keep); // nothing left to remove
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 5; }, Wait));
    for (const SecretAnswer& answer : answers)
        EXPECT_TRUE(answer.ok) << answer.failure;
    EXPECT_EQ(answers[1].secret, std::optional<std::string>("p\xc3\xa4ss word"));
    EXPECT_EQ(answers[3].secret, std::nullopt);
}

TEST(RealKeyringTest, APasswordWrittenIsReadBackAndRemoved) {
    if (qEnvironmentVariableIsSet(KeyringBusVariable)) {
        roundTrip();
        return;
    }
    const QString session = QStandardPaths::findExecutable("dbus-run-session");
    const QString daemon = QStandardPaths::findExecutable("gnome-keyring-daemon");
    if (session.isEmpty() || daemon.isEmpty())
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";

    // The keyring's files and sockets live in a folder of this test only.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_RUNTIME_DIR", home.path());
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(session, {"--", "sh", "-c",
                        "eval \"$(printf parlox | \"$1\" --unlock --components=secrets)\" && "
                        "export GNOME_KEYRING_CONTROL && "
                        "PARLOX_TEST_KEYRING_BUS=\"$DBUS_SESSION_BUS_ADDRESS\" exec \"$0\" "
                        "--gtest_filter=RealKeyringTest.APasswordWrittenIsReadBackAndRemoved",
                        QCoreApplication::applicationFilePath(), daemon});
    ASSERT_TRUE(run.waitForFinished(3 * Wait)) << run.readAll().toStdString();
    const std::string output = run.readAll().toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

} // namespace
} // namespace parlox::platform
