// A file sent through the real socket, file system and sending window to a plain DCC receiver
// written here (it acknowledges every arrival with the count received so far, in four bytes,
// as the usual receivers do) arrives byte for byte, and the window closes the connection once
// the receiver has it all.
#include "platform/qt/QtFileSystem.h"
#include "platform/qt/QtSocket.h"
#include "transfer/SendTable.h"
#include "transfer/SendWindow.h"
#include "transfer/qt/TransferWindows.h"

#include <QEventLoop>
#include <QFile>
#include <QMdiArea>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <random>

using namespace parlox;

namespace {

// Connects to the sender, takes everything it sends and acknowledges each arrival.
class PlainDccReceiver : public QObject {
public:
    explicit PlainDccReceiver(quint16 port) {
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
            m_received += m_socket.readAll();
            const quint32 count = static_cast<quint32>(m_received.size());
            const char ack[4] = {char(count >> 24), char(count >> 16), char(count >> 8),
                                 char(count)};
            m_socket.write(ack, 4);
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

TEST(DccSendLoopback, FileReachesAPlainReceiverWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray file(1024 * 1024 + 777, '\0');
    std::mt19937 random(5);
    for (char& c : file)
        c = static_cast<char>(random());
    const QString path = dir.path() + "/photo album.bin";
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file);
    }

    QMdiArea area;
    platform::QtSocketFactory sockets;
    platform::QtFileSystem files;
    transfer::TransferWindows windows(area, area, sockets, files, dir.path().toStdString());
    transfer::SendTable table;
    const int slot = table.take();
    table.write(slot, {"kim", "2130706433", QFile::encodeName(path).toStdString(),
                       static_cast<std::uint64_t>(file.size())});
    transfer::SendWindow& window = windows.createSendWindow(table);
    const int port = window.start(slot);
    ASSERT_GT(port, 0);
    PlainDccReceiver receiver(static_cast<quint16>(port));

    // Waits in an event loop of its own: QTest::qWaitFor sleeps between its rounds, which would
    // pace the transfer.
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (receiver.closed())
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(receiver.closed()) << "the sender closes once the whole file is acknowledged";
    EXPECT_EQ(window.stage(), transfer::SendWindow::Stage::Ended);
    EXPECT_EQ(window.acknowledged(), static_cast<std::uint64_t>(file.size()));
    EXPECT_EQ(receiver.received().size(), file.size());
    EXPECT_TRUE(receiver.received() == file);
}

} // namespace
