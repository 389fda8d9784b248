// DCC throughput: a file of the given size (default 1024 MiB) sent by a sending window to this
// program's own download window over the loopback interface, through the real sockets, files and
// windows, beside a plain socket copy of the same file (the sender writes as fast as the socket
// takes it, the receiver writes what arrives). Prints the time, the rate and the peak memory of
// each, and checks that the received files are whole.
//
// With --ignoring, only a download from a sender that ignores acknowledgements and sends as fast
// as its socket takes it, from a process of its own as a peer elsewhere would: the memory held
// while the file arrives, against the bytes on disk.
//
//   bench_dcc [MiB] [--watch]    --watch also notes the longest event-loop stall of the transfer
//   bench_dcc [MiB] --ignoring
#include "../support/RunUntil.h"
#include "BenchSupport.h"
#include "FreezeWatch.h"

#include "platform/memory/MemoryRichTextView.h"
#include "platform/qt/QtFileSystem.h"
#include "platform/qt/QtSocket.h"
#include "platform/qt/QtTimer.h"
#include "transfer/DccOffer.h"
#include "transfer/DccReceiver.h"
#include "transfer/DownloadWindow.h"
#include "transfer/SendTable.h"
#include "transfer/SendWindow.h"
#include "transfer/qt/DownloadWindowWidget.h"
#include "transfer/qt/TransferWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <optional>
#include <random>

#include <sys/socket.h>

using namespace parlox;

namespace {

constexpr qint64 Chunk = 1 << 20;
constexpr int WaitMs = 30 * 60 * 1000; // longest wait for one transfer

// A file of pseudo-random bytes, written a mebibyte at a time.
bool writeFile(const QString& path, qint64 mebibytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::mt19937_64 random(7);
    QByteArray block(Chunk, '\0');
    for (qint64 i = 0; i < mebibytes; ++i) {
        auto* words = reinterpret_cast<std::uint64_t*>(block.data());
        for (qint64 w = 0; w < Chunk / 8; ++w)
            words[w] = random();
        if (file.write(block) != Chunk)
            return false;
    }
    return true;
}

bool sameContents(const QString& a, const QString& b) {
    QFile first(a), second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) ||
        first.size() != second.size())
        return false;
    while (!first.atEnd())
        if (first.read(Chunk) != second.read(Chunk))
            return false;
    return true;
}

// Serves a file to the first client on this machine as fast as the socket takes it (at most
// 4 MiB queued at a time), reads and drops whatever the client sends back, and once the whole
// file has gone says it sends no more (a half close: the client still reads to the end) and
// waits for the client to close.
class FastSender {
public:
    explicit FastSender(const QString& from) : m_source(from) {
        if (!m_source.open(QIODevice::ReadOnly))
            return;
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            m_peer.reset(m_server.nextPendingConnection());
            QObject::connect(m_peer.get(), &QTcpSocket::bytesWritten, [this] { feed(); });
            QObject::connect(m_peer.get(), &QTcpSocket::readyRead, [this] { m_peer->readAll(); });
            feed();
        });
    }
    bool listening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    // The client has closed the connection.
    bool done() const { return m_peer && m_peer->state() == QAbstractSocket::UnconnectedState; }

private:
    void feed() {
        while (m_peer->bytesToWrite() < 4 * Chunk && !m_source.atEnd())
            m_peer->write(m_source.read(256 * 1024));
        // Qt's own close would close the socket at once, and a socket closed with the client's
        // bytes unread resets the connection, losing what is still on its way.
        if (m_source.atEnd() && m_peer->bytesToWrite() == 0 && !m_halfClosed)
            m_halfClosed = ::shutdown(static_cast<int>(m_peer->socketDescriptor()), SHUT_WR) == 0;
    }

    QFile m_source;
    QTcpServer m_server;
    std::unique_ptr<QTcpSocket> m_peer;
    bool m_halfClosed = false;
};

// The plain copy: one socket writes the file as fast as the socket takes it, the other writes
// what arrives into `to`.
double plainCopy(const QString& from, const QString& to) {
    QFile target(to);
    FastSender sender(from);
    if (!sender.listening() || !target.open(QIODevice::WriteOnly))
        return -1;
    QTcpSocket receiver;
    bool done = false;
    QObject::connect(&receiver, &QTcpSocket::readyRead, [&] { target.write(receiver.readAll()); });
    QObject::connect(&receiver, &QTcpSocket::disconnected, [&] {
        target.write(receiver.readAll());
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    receiver.connectToHost(QHostAddress::LocalHost, sender.port());
    parlox::test::runUntil([&] { return done; }, WaitMs);
    target.close();
    return clock.nsecsElapsed() / 1e9;
}

// The download window an offer opened in `area`; null when there is none.
transfer::DownloadWindowWidget* downloadWindowIn(QMdiArea& area) {
    for (QWidget* child : area.findChildren<QWidget*>())
        if (auto* found = dynamic_cast<transfer::DownloadWindowWidget*>(child))
            return found;
    return nullptr;
}

// A download from a sender that ignores acknowledgements: prints the memory held as the file
// arrives, an eighth of it at a time, then the time and whether the file is whole.
bool downloadFromAnIgnoringSender(const QString& source, qint64 mebibytes, const QString& folder) {
    const std::uint64_t size = static_cast<std::uint64_t>(mebibytes * Chunk);
    QProcess sender;
    sender.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sender.start(QCoreApplication::applicationFilePath(), {"--serve", source});
    if (!sender.waitForReadyRead(WaitMs))
        return false;
    const int port = sender.readLine().trimmed().toInt();
    QMdiArea area;
    platform::QtSocketFactory sockets;
    platform::QtFileSystem files;
    transfer::TransferWindows windows{area, area, sockets, files,
                                      QFile::encodeName(folder).toStdString()};
    platform::MemoryRichTextView status;
    transfer::DccReceiver receiver(windows, status);
    const QString received = folder + "/received.bin";
    std::printf("download from a sender that ignores acknowledgements, %lld MiB:\n", mebibytes);
    QElapsedTimer clock;
    clock.start();
    receiver.acceptOffer(irc::Message(
        ":lee!l@h " + transfer::offerLine("kim", "received.bin", "2130706433", port, size)));
    transfer::DownloadWindowWidget* window = downloadWindowIn(area);
    if (!window)
        return false;
    std::uint64_t nextMark = size / 8;
    parlox::test::runUntil(
        [&] {
            const auto onDisk = static_cast<std::uint64_t>(QFileInfo(received).size());
            while (nextMark <= size && onDisk >= nextMark) {
                std::printf("  %6.0f MiB on disk: resident %6.1f MB, peak %6.1f MB\n",
                            static_cast<double>(nextMark) / Chunk,
                            bench::residentKilobytes() / 1024.0, bench::peakKilobytes() / 1024.0);
                nextMark += size / 8;
            }
            return window->logic().stage() == transfer::DownloadWindow::Stage::Ended;
        },
        WaitMs);
    const double seconds = clock.nsecsElapsed() / 1e9;
    const bool whole = sameContents(source, received);
    std::printf("  %lld MiB in %.2f s, %.0f MiB/s%s; peak memory %.1f MB\n", mebibytes, seconds,
                static_cast<double>(mebibytes) / seconds, whole ? "" : "  (NOT WHOLE)",
                bench::peakKilobytes() / 1024.0);
    sender.waitForFinished(WaitMs);
    return whole;
}

// The sender process of --ignoring: serves `from` to one client, its port on the first line.
int serve(const QString& from) {
    FastSender sender(from);
    if (!sender.listening())
        return 1;
    std::printf("%d\n", sender.port());
    std::fflush(stdout);
    return parlox::test::runUntil([&] { return sender.done(); }, WaitMs) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir config;
    bench::prepareEnvironment(config);
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--serve")
        return serve(QString::fromLocal8Bit(argv[2]));
    qint64 mebibytes = 1024;
    bool watch = false;
    bool ignoring = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--watch")
            watch = true;
        else if (QByteArray(argv[i]) == "--ignoring")
            ignoring = true;
        else
            mebibytes = QByteArray(argv[i]).toLongLong();
    }
    QTemporaryDir dir;
    const QString source = dir.path() + "/source.bin";
    if (!dir.isValid() || mebibytes <= 0 || !writeFile(source, mebibytes)) {
        std::fprintf(stderr, "cannot write a %lld MiB file in %s\n", mebibytes,
                     qPrintable(dir.path()));
        return 1;
    }
    const double mib = static_cast<double>(mebibytes);
    const long idle = bench::peakKilobytes();
    if (ignoring) {
        std::printf("peak memory before the transfer: %.1f MB\n", idle / 1024.0);
        return downloadFromAnIgnoringSender(source, mebibytes, dir.path() + "/downloads") ? 0 : 1;
    }

    const QString copied = dir.path() + "/copied.bin";
    const double copySeconds = plainCopy(source, copied);
    const bool copyWhole = sameContents(source, copied);
    QFile::remove(copied);
    std::printf("plain socket copy: %lld MiB in %.2f s, %.0f MiB/s%s\n", mebibytes, copySeconds,
                mib / copySeconds, copyWhole ? "" : "  (NOT WHOLE)");

    // The sending window offers the file; the download window takes the offer.
    QMdiArea area;
    platform::QtSocketFactory sockets;
    platform::QtTimerFactory timers;
    platform::QtFileSystem files;
    transfer::TransferWindows windows{area, area, sockets, timers, files,
                                      dir.path().toStdString() + "/downloads"};
    transfer::SendTable table;
    const int slot = table.take();
    table.write(slot, {"kim", "2130706433", QFile::encodeName(source).toStdString(),
                       static_cast<std::uint64_t>(mebibytes * Chunk)});
    transfer::SendWindow& sending = windows.createSendWindow(table);
    std::optional<FreezeWatch> freezes;
    if (watch)
        freezes.emplace();
    QElapsedTimer clock;
    clock.start();
    const int port = sending.start(slot);
    platform::MemoryRichTextView status;
    transfer::DccReceiver receiver(windows, status);
    receiver.acceptOffer(irc::Message(
        ":lee!l@h " + transfer::offerLine("kim", "received.bin", "2130706433", port,
                                          static_cast<std::uint64_t>(mebibytes * Chunk))));
    if (freezes)
        freezes->reset();
    parlox::test::runUntil([&] { return sending.stage() == transfer::SendWindow::Stage::Ended; },
                           WaitMs);
    const double dccSeconds = clock.nsecsElapsed() / 1e9;
    const bool dccWhole = sameContents(source, dir.path() + "/downloads/received.bin");
    std::printf("DCC send and receive: %lld MiB in %.2f s, %.0f MiB/s%s\n", mebibytes, dccSeconds,
                mib / dccSeconds, dccWhole ? "" : "  (NOT WHOLE)");
    if (freezes)
        std::printf("longest event-loop stall: %.1f ms\n", freezes->longestMs());
    std::printf("peak memory: %.1f MB (%.1f MB before the transfers)\n",
                bench::peakKilobytes() / 1024.0, idle / 1024.0);
    return copyWhole && dccWhole ? 0 : 1;
}
