// DCC throughput: a file of the given size (default 1024 MiB) sent by a sending window to this
// program's own download window over the loopback interface, through the real sockets, files and
// windows, beside a plain socket copy of the same file (the sender writes as fast as the socket
// takes it, the receiver writes what arrives). Prints the time, the rate and the peak memory of
// each, and checks that the received files are whole.
//
//   bench_dcc [MiB] [--watch]    --watch also notes the longest event-loop stall of the transfer
#include "BenchSupport.h"
#include "FreezeWatch.h"
#include "../support/RunUntil.h"

#include "platform/memory/MemoryRichTextView.h"
#include "platform/qt/QtFileSystem.h"
#include "platform/qt/QtSocket.h"
#include "platform/qt/QtTimer.h"
#include "transfer/DccOffer.h"
#include "transfer/DccReceiver.h"
#include "transfer/DownloadWindow.h"
#include "transfer/SendTable.h"
#include "transfer/SendWindow.h"
#include "transfer/qt/TransferWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <optional>
#include <random>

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

// The plain copy: one socket writes the file as fast as the socket takes it, the other writes
// what arrives into `to`.
double plainCopy(const QString& from, const QString& to) {
    QFile source(from), target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return -1;
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    QTcpSocket receiver;
    std::unique_ptr<QTcpSocket> sender;
    bool done = false;
    const auto feed = [&] {
        while (sender->bytesToWrite() < 4 * Chunk && !source.atEnd())
            sender->write(source.read(256 * 1024));
        if (source.atEnd() && sender->bytesToWrite() == 0)
            sender->disconnectFromHost();
    };
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        sender.reset(server.nextPendingConnection());
        QObject::connect(sender.get(), &QTcpSocket::bytesWritten, feed);
        feed();
    });
    QObject::connect(&receiver, &QTcpSocket::readyRead,
                     [&] { target.write(receiver.readAll()); });
    QObject::connect(&receiver, &QTcpSocket::disconnected, [&] {
        target.write(receiver.readAll());
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    receiver.connectToHost(QHostAddress::LocalHost, server.serverPort());
    parlox::test::runUntil([&] { return done; }, WaitMs);
    target.close();
    return clock.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir config;
    bench::prepareEnvironment(config);
    QApplication app(argc, argv);
    qint64 mebibytes = 1024;
    bool watch = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--watch")
            watch = true;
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
    receiver.acceptOffer(":lee!l@h " +
                         transfer::offerLine("kim", "received.bin", "2130706433", port,
                                             static_cast<std::uint64_t>(mebibytes * Chunk)));
    if (freezes)
        freezes->reset();
    parlox::test::runUntil(
        [&] { return sending.stage() == transfer::SendWindow::Stage::Ended; }, WaitMs);
    const double dccSeconds = clock.nsecsElapsed() / 1e9;
    const bool dccWhole = sameContents(source, dir.path() + "/downloads/received.bin");
    std::printf("DCC send and receive: %lld MiB in %.2f s, %.0f MiB/s%s\n", mebibytes,
                dccSeconds, mib / dccSeconds, dccWhole ? "" : "  (NOT WHOLE)");
    if (freezes)
        std::printf("longest event-loop stall: %.1f ms\n", freezes->longestMs());
    std::printf("peak memory: %.1f MB (%.1f MB before the transfers)\n",
                bench::peakKilobytes() / 1024.0, idle / 1024.0);
    return copyWhole && dccWhole ? 0 : 1;
}
