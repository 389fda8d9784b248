// A file offered by a plain DCC sender written here (it sends ahead without waiting and stops
// once an acknowledgement counts the whole file, as the usual senders do) arrives byte for byte
// through the real socket, file system and windows.
#include "platform/memory/MemoryRichTextView.h"
#include "platform/qt/QtFileSystem.h"
#include "platform/qt/QtSocket.h"
#include "transfer/DccAddress.h"
#include "transfer/DccReceiver.h"
#include "transfer/qt/TransferWindows.h"

#include <QEventLoop>
#include <QMdiArea>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

using namespace parlox;

namespace {

// Serves one file to the first client: every byte at once, then reads 4-byte acknowledgements
// until one counts the whole file, and closes.
class PlainDccSender : public QObject {
public:
    explicit PlainDccSender(QByteArray file) : m_file(std::move(file)) {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            m_peer = m_server.nextPendingConnection();
            connect(m_peer, &QTcpSocket::readyRead, this, [this] { readAcks(); });
            for (qsizetype at = 0; at < m_file.size(); at += 4096)
                m_peer->write(m_file.mid(at, 4096));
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

TEST(DccReceiveLoopback, FileFromAPlainSenderArrivesWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path downloads = dir.path().toStdString() + "/downloads";

    QByteArray file(3 * 1024 * 1024 + 123, '\0');
    std::mt19937 random(11);
    for (char& c : file)
        c = static_cast<char>(random());
    PlainDccSender sender(file);

    QMdiArea area;
    platform::QtSocketFactory sockets;
    platform::QtFileSystem files;
    transfer::TransferWindows windows(area, area, sockets, files, downloads);
    platform::MemoryRichTextView status;
    transfer::DccReceiver receiver(windows, status);
    receiver.dccoffer(":kim!k@h PRIVMSG lee :\x01"
                      "DCC SEND \"holiday pictures.tar\" " +
                          transfer::dccnumber("127.0.0.1") + " " + std::to_string(sender.port()) +
                          " " + std::to_string(file.size()) + "\x01\r\n",
                      true);

    // Waits in an event loop of its own: QTest::qWaitFor sleeps between its rounds, which would
    // pace the transfer.
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (sender.done())
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(sender.done());
    EXPECT_GE(sender.acks(), 1);
    const std::string received = contentsOf(downloads / "holiday pictures.tar");
    EXPECT_EQ(received.size(), std::size_t(file.size()));
    EXPECT_TRUE(received == file.toStdString());
}

} // namespace
