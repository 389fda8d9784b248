// A file goes from one running program to another through a real ngircd: kim sends it from the
// nick menu, choosing it in the open-file dialog; amy's program shows the offer, amy answers
// Yes, and the file arrives byte for byte in amy's downloads folder while kim's sending window
// sees it all acknowledged.
#include "app/qt/Program.h"
#include "platform/memory/MemorySecretStore.h"
#include "platform/memory/ScriptedMessageBoxes.h"
#include "support/NgircdServer.h"
#include "support/RunUntil.h"
#include "transfer/qt/DownloadWindowWidget.h"
#include "transfer/qt/SendWindowWidget.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <random>

namespace parlox::test {
namespace {

constexpr int Wait = 10000;

// One user's program, connected to the server as `nick`, with downloads in a folder of its own.
struct User {
    platform::ScriptedMessageBoxes boxes;
    platform::MemorySecretStore secrets;
    std::unique_ptr<app::Program> program;

    User(const NgircdServer& server, const std::string& nick, const QString& downloads) {
        app::CommandLine commandLine;
        commandLine.server = app::ServerAddress{"127.0.0.1", server.port()};
        commandLine.nick = nick;
        program = std::make_unique<app::Program>(
            commandLine, app::ProgramOptions{&boxes, [] {}, {}, &secrets, downloads.toStdString()});
        secrets.answerAll(); // no server password: the connection goes without one
        program->start();
    }
    bool joined() { return program->directory().findChannelWindow("#parlox") != nullptr; }
};

// Answers the next open-file dialog with `path`, as a user who picks the file would.
void chooseInNextFileDialog(const QString& path) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // the dialog's own Open
        poll->deleteLater();
    });
    poll->start(20);
}

// The first widget of type T under `parent`; the transfer widgets carry no meta-object of their
// own, so QObject::findChild cannot tell them apart.
template <typename T> T* findWidget(QWidget& parent) {
    for (QWidget* child : parent.findChildren<QWidget*>())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

QByteArray randomBytes(int size) {
    QByteArray bytes(size, '\0');
    std::mt19937 random(11);
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

TEST_F(NgircdTest, AFileSentFromTheNickMenuArrivesWholeInTheOtherProgramsDownloads) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray contents = randomBytes(3 * 1024 * 1024 + 123);
    const QString path = dir.path() + "/holiday photos.bin";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    User kim(server, "kim", dir.path() + "/kim-downloads");
    User amy(server, "amy", dir.path() + "/amy-downloads");
    ASSERT_TRUE(QTest::qWaitFor([&] { return kim.joined() && amy.joined(); }, Wait));

    kim.program->state().globalListMenu = "amy";
    chooseInNextFileDialog(path);
    kim.program->mainWindow().nickSendAction().trigger();

    QPushButton* yes = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return (yes = amy.program->mainWindow().findChild<QPushButton*>("OKButton")) != nullptr;
        },
        Wait));
    yes->click();

    const QString received = dir.path() + "/amy-downloads/holiday_photos.bin";
    transfer::SendWindowWidget* sending = nullptr;
    ASSERT_TRUE(runUntil([&] {
        sending = findWidget<transfer::SendWindowWidget>(kim.program->mainWindow());
        return sending && sending->logic().stage() == transfer::SendWindow::Stage::Ended;
    }));
    EXPECT_EQ(sending->logic().acknowledged(), static_cast<std::uint64_t>(contents.size()));
    auto* download = findWidget<transfer::DownloadWindowWidget>(amy.program->mainWindow());
    ASSERT_NE(download, nullptr);
    EXPECT_TRUE(runUntil(
        [&] { return download->logic().stage() == transfer::DownloadWindow::Stage::Ended; }));
    QFile file(received);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << received.toStdString();
    const QByteArray arrived = file.readAll();
    EXPECT_EQ(arrived.size(), contents.size());
    EXPECT_TRUE(arrived == contents);
    EXPECT_TRUE(kim.boxes.shown.empty());
    EXPECT_TRUE(amy.boxes.shown.empty());
}

} // namespace
} // namespace parlox::test
