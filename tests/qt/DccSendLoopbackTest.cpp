// A file sent through the real socket, file system and sending window arrives byte for byte at
// a plain DCC receiver written here (it acknowledges every arrival with the count received so
// far, in four bytes, as the usual receivers do) and at this program's own download window; the
// sending window closes the connection once the receiver has it all.
#include "platform/memory/MemoryRichTextView.h"
#include "platform/qt/QtFileSystem.h"
#include "platform/qt/QtSocket.h"
#include "platform/qt/QtTimer.h"
#include "support/RunUntil.h"
#include "transfer/DccOffer.h"
#include "transfer/DccReceiver.h"
#include "transfer/SendTable.h"
#include "transfer/SendWindow.h"
#include "transfer/qt/SendWindowWidget.h"
#include "transfer/qt/TransferWindows.h"

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <random>
#include <sstream>

using namespace parlox;
using parlox::test::runUntil;

namespace {

// Connects to the sender, takes everything it sends and acknowledges each arrival. One that
// goes away part way closes once it has `goneAfter` bytes or more; a lying one claims `claims`
// bytes in every acknowledgement.
class PlainDccReceiver : public QObject {
public:
    explicit PlainDccReceiver(quint16 port, qsizetype goneAfter = -1,
                              std::optional<quint32> claims = std::nullopt) {
        connect(&m_socket, &QTcpSocket::readyRead, this, [this, goneAfter, claims] {
            m_received += m_socket.readAll();
            const quint32 count = claims.value_or(static_cast<quint32>(m_received.size()));
            const char ack[4] = {char(count >> 24), char(count >> 16), char(count >> 8),
                                 char(count)};
            m_socket.write(ack, 4);
            if (goneAfter >= 0 && m_received.size() >= goneAfter)
                m_socket.disconnectFromHost();
        });
        connect(&m_socket, &QTcpSocket::disconnected, this, [this] { m_closed = true; });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }
    const QByteArray& received() const { return m_received; }
    bool closed() const { return m_closed; }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
    bool m_closed = false;
};

// A file of random bytes in a folder of its own, and a sending window of the program's
// transfer windows that offers it to kim.
struct SendingRig {
    QTemporaryDir dir;
    QByteArray file;
    QString path;
    QMdiArea area;
    platform::QtSocketFactory sockets;
    platform::QtTimerFactory timers;
    platform::QtFileSystem files;
    transfer::TransferWindows windows{area, area, sockets, timers, files,
                                      dir.path().toStdString() + "/downloads"};
    transfer::SendTable table;
    transfer::SendWindow* window = nullptr;
    int port = 0;

    explicit SendingRig(int size) : file(size, '\0'), path(dir.path() + "/photo album.bin") {
        std::mt19937 random(5);
        for (char& c : file)
            c = static_cast<char>(random());
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(file);
        out.close();
        const int slot = table.take();
        table.write(slot, {"kim", "2130706433", QFile::encodeName(path).toStdString(),
                           static_cast<std::uint64_t>(file.size())});
        window = &windows.createSendWindow(table);
        port = window->start(slot);
    }
};

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The status line of the sending window in `area`.
std::string statusOf(QMdiArea& area) {
    for (QWidget* child : area.findChildren<QWidget*>())
        if (auto* found = dynamic_cast<transfer::SendWindowWidget*>(child))
            return found->label(transfer::SendView::Text::Status).text().toStdString();
    return "(no sending window)";
}

TEST(DccSendLoopback, FileReachesAPlainReceiverWhole) {
    SendingRig rig(1024 * 1024 + 777);
    ASSERT_TRUE(rig.dir.isValid());
    ASSERT_GT(rig.port, 0);
    transfer::SendWindow& window = *rig.window;
    const QByteArray& file = rig.file;
    PlainDccReceiver receiver(static_cast<quint16>(rig.port));

    runUntil([&] { return receiver.closed(); });
    EXPECT_TRUE(receiver.closed()) << "the sender closes once the whole file is acknowledged";
    EXPECT_EQ(window.stage(), transfer::SendWindow::Stage::Ended);
    EXPECT_EQ(window.acknowledged(), static_cast<std::uint64_t>(file.size()));
    EXPECT_EQ(receiver.received().size(), file.size());
    EXPECT_TRUE(receiver.received() == file);
}

TEST(DccSendLoopback, FileReachesThisProgramsDownloadWindowWhole) {
    SendingRig rig(300 * 1024 + 5);
    ASSERT_TRUE(rig.dir.isValid());
    ASSERT_GT(rig.port, 0);
    platform::MemoryRichTextView status;
    transfer::DccReceiver receiver(rig.windows, status);
    receiver.acceptOffer(
        irc::Message(":lee!l@h " + transfer::offerLine("kim", "photo album.bin", "2130706433",
                                                       rig.port, rig.file.size())));

    runUntil([&] { return rig.window->stage() == transfer::SendWindow::Stage::Ended; });
    EXPECT_EQ(rig.window->stage(), transfer::SendWindow::Stage::Ended);
    EXPECT_EQ(rig.window->acknowledged(), static_cast<std::uint64_t>(rig.file.size()));
    const std::string received =
        contentsOf(rig.dir.path().toStdString() + "/downloads/photo_album.bin");
    EXPECT_EQ(received.size(), static_cast<std::size_t>(rig.file.size()));
    EXPECT_TRUE(received == rig.file.toStdString());
}

TEST(DccSendLoopback, AReceiverGoneAwayPartWayEndsTheSendWithHowMuchItHad) {
    SendingRig rig(100 * 1024);
    ASSERT_TRUE(rig.dir.isValid());
    ASSERT_GT(rig.port, 0);
    PlainDccReceiver receiver(static_cast<quint16>(rig.port), 10 * 1024);

    EXPECT_TRUE(
        runUntil([&] { return rig.window->stage() == transfer::SendWindow::Stage::Ended; }));
    const std::uint64_t acknowledged = rig.window->acknowledged();
    EXPECT_GE(acknowledged, 10u * 1024);
    EXPECT_LT(acknowledged, 100u * 1024);
    EXPECT_EQ(statusOf(rig.area),
              "Connection lost: " + std::to_string(acknowledged) + " out of 102400 bytes received");
}

TEST(DccSendLoopback, AReceiverClaimingTheWholeFileEarlyIsNeverTakenForSuccess) {
    SendingRig rig(10 * 1024);
    ASSERT_TRUE(rig.dir.isValid());
    ASSERT_GT(rig.port, 0);
    PlainDccReceiver receiver(static_cast<quint16>(rig.port), -1, 10 * 1024);

    EXPECT_TRUE(
        runUntil([&] { return rig.window->stage() == transfer::SendWindow::Stage::Ended; }));
    EXPECT_EQ(statusOf(rig.area),
              "Odd acknowledgement: the receiver counted 10240 bytes of the 2048 sent");
}

} // namespace
