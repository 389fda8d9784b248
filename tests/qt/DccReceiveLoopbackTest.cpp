// A file offered by a plain DCC sender written here (it sends ahead without waiting and stops
// once an acknowledgement counts the whole file, as the usual senders do) arrives byte for byte
// through the real socket, file system and windows.
#include "platform/memory/MemoryRichTextView.h"
#include "platform/qt/QtFileSystem.h"
#include "platform/qt/QtSocket.h"
#include "platform/qt/QtTimer.h"
#include "support/RunUntil.h"
#include "transfer/DccAddress.h"
#include "transfer/DccReceiver.h"
#include "transfer/qt/DownloadWindowWidget.h"
#include "transfer/qt/TransferWindows.h"

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

using namespace parlox;

namespace {

// Serves one file to the first client: every byte at once, then reads 4-byte acknowledgements
// until one counts the whole file, and closes. One that goes away part way sends only the first
// `goneAfter` bytes and closes at once.
class PlainDccSender : public QObject {
public:
    explicit PlainDccSender(QByteArray file, qsizetype goneAfter = -1) : m_file(std::move(file)) {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this, goneAfter] {
            m_peer = m_server.nextPendingConnection();
            connect(m_peer, &QTcpSocket::readyRead, this, [this] { readAcks(); });
            const qsizetype end = goneAfter < 0 ? m_file.size() : goneAfter;
            for (qsizetype at = 0; at < end; at += 4096)
                m_peer->write(m_file.mid(at, std::min<qsizetype>(4096, end - at)));
            if (goneAfter >= 0) {
                m_peer->disconnectFromHost();
                m_done = true;
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    bool done() const { return m_done; }
    int acks() const { return m_acks; }

private:
    void readAcks() {
        m_pending += m_peer->readAll();
        while (m_pending.size() >= 4) {
            const auto* b = reinterpret_cast<const unsigned char*>(m_pending.constData());
            quint32 count =
                (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | b[3];
            m_pending.remove(0, 4);
            ++m_acks;
            if (count == quint32(m_file.size()) && !m_done) {
                m_done = true;
                m_peer->disconnectFromHost();
            }
        }
    }

    QByteArray m_file;
    QTcpServer m_server;
    QTcpSocket* m_peer = nullptr;
    QByteArray m_pending;
    bool m_done = false;
    int m_acks = 0;
};

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The download window an offer opened in `area`; null when there is none.
transfer::DownloadWindowWidget* downloadWindowIn(QMdiArea& area) {
    transfer::DownloadWindowWidget* window = nullptr;
    for (QWidget* child : area.findChildren<QWidget*>())
        if (auto* found = dynamic_cast<transfer::DownloadWindowWidget*>(child))
            window = found;
    return window;
}

std::string labelText(transfer::DownloadWindowWidget& window, transfer::DownloadView::Text text) {
    return window.label(text).text().toStdString();
}

// The program's transfer windows over the real socket and file system, taking offers into
// `downloads`.
struct ReceivingRig {
    explicit ReceivingRig(const std::filesystem::path& downloads)
        : windows(area, area, sockets, timers, files, downloads) {}
    QMdiArea area;
    platform::QtSocketFactory sockets;
    platform::QtTimerFactory timers;
    platform::QtFileSystem files;
    transfer::TransferWindows windows;
    platform::MemoryRichTextView status;
    transfer::DccReceiver receiver{windows, status};

    // Accepts kim's offer of `name` from the local `port` and waits for its download window to
    // end: the window, or null when none opened.
    transfer::DownloadWindowWidget* downloadToTheEnd(const std::string& name, quint16 port,
                                                     std::uint64_t size) {
        receiver.acceptOffer(irc::Message(":kim!k@h PRIVMSG lee :\x01"
                                          "DCC SEND " +
                                          name + " 2130706433 " + std::to_string(port) + " " +
                                          std::to_string(size) + "\x01\r\n"));
        transfer::DownloadWindowWidget* window = downloadWindowIn(area);
        if (window)
            test::runUntil(
                [&] { return window->logic().stage() == transfer::DownloadWindow::Stage::Ended; });
        return window;
    }
};

TEST(DccReceiveLoopback, FileFromAPlainSenderArrivesWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path downloads = dir.path().toStdString() + "/downloads";

    QByteArray file(3 * 1024 * 1024 + 123, '\0');
    std::mt19937 random(11);
    for (char& c : file)
        c = static_cast<char>(random());
    PlainDccSender sender(file);

    ReceivingRig rig(downloads);
    rig.receiver.acceptOffer(irc::Message(":kim!k@h PRIVMSG lee :\x01"
                                          "DCC SEND \"holiday pictures.tar\" " +
                                          transfer::dccnumber("127.0.0.1") + " " +
                                          std::to_string(sender.port()) + " " +
                                          std::to_string(file.size()) + "\x01\r\n"));

    EXPECT_TRUE(test::runUntil([&] { return sender.done(); }));
    EXPECT_GE(sender.acks(), 1);
    const std::string received = contentsOf(downloads / "holiday pictures.tar");
    EXPECT_EQ(received.size(), std::size_t(file.size()));
    EXPECT_TRUE(received == file.toStdString());
}

TEST(DccReceiveLoopback, ASenderGoneAwayPartWayLeavesWhatCameAndTheWindowSaysHowMuch) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path downloads = dir.path().toStdString() + "/downloads";
    const QByteArray file(200000, 'z');
    PlainDccSender sender(file, 70000);

    ReceivingRig rig(downloads);
    transfer::DownloadWindowWidget* window = rig.downloadToTheEnd("cut.bin", sender.port(), 200000);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->logic().stage(), transfer::DownloadWindow::Stage::Ended);
    // The sender closed with acknowledgements unread, so its system may reset the connection
    // and the last bytes on the way be lost with it: the window tells what reached the disk.
    const std::string kept = contentsOf(downloads / "cut.bin");
    EXPECT_GT(kept.size(), 0u);
    EXPECT_LE(kept.size(), 70000u);
    EXPECT_EQ(kept, std::string(kept.size(), 'z'));
    EXPECT_EQ(labelText(*window, transfer::DownloadView::Text::Percent),
              "Connection lost: " + std::to_string(kept.size()) + " out of 200000 bytes received");
}

// /dev/full takes writes into the file's buffer and fails every flush with "no space left", as
// a full disk does once the buffer goes out.
TEST(DccReceiveLoopback, AFullDiskIsToldAndTheDownloadIsNeverComplete) {
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    PlainDccSender sender(QByteArray(10, 'q'));
    ReceivingRig rig("/dev");
    transfer::DownloadWindowWidget* window = rig.downloadToTheEnd("full", sender.port(), 10);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->logic().stage(), transfer::DownloadWindow::Stage::Ended);
    EXPECT_EQ(labelText(*window, transfer::DownloadView::Text::Percent),
              "The file cannot be written: disk full");
    EXPECT_NE(labelText(*window, transfer::DownloadView::Text::Received), "File Transfer Complete");
    EXPECT_EQ(sender.acks(), 0) << "nothing reached the disk, so nothing is acknowledged";
}

} // namespace
