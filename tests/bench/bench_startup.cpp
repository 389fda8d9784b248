// Cold start: starts the program (the parlox beside this benchmark, or the one named) as a
// process of its own, five times, told to connect to a server this benchmark plays, and times
// from the start of the process until the connection arrives, until its first byte, and until
// its USER line (registration sent). Offscreen unless QT_QPA_PLATFORM names a platform.
//
//   bench_startup [PATH-TO-PARLOX]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Start {
    qint64 connected = -1, firstByte = -1, user = -1;
};

Start startOnce(const QString& program) {
    Start start;
    QTemporaryDir config;
    QTcpServer server;
    if (!config.isValid() || !server.listen(QHostAddress::LocalHost))
        return start;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config.path());
    environment.insert("XDG_DATA_HOME", config.path() + "/data");
    if (!environment.contains("QT_QPA_PLATFORM"))
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/parlox-bench-bus");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    QElapsedTimer clock;
    QTcpSocket* peer = nullptr;
    QByteArray received;
    clock.start();
    process.start(program, {"--server", "127.0.0.1:" + QString::number(server.serverPort()),
                            "--nick", "bench"});
    while (clock.elapsed() < 20000 && start.user < 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        if (!peer && server.waitForNewConnection(1)) {
            peer = server.nextPendingConnection();
            start.connected = clock.elapsed();
        }
        if (peer && peer->waitForReadyRead(1)) {
            if (received.isEmpty())
                start.firstByte = clock.elapsed();
            received += peer->readAll();
            if (received.contains("user bench") || received.contains("USER bench"))
                start.user = clock.elapsed();
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return start;
}

qint64 median(std::vector<qint64> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QString program =
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : QCoreApplication::applicationDirPath() + QStringLiteral("/parlox");
    std::vector<qint64> connected, firstByte, user;
    for (int run = 0; run < 5; ++run) {
        const Start start = startOnce(program);
        if (start.user < 0) {
            std::fprintf(stderr, "run %d: no registration from %s\n", run, qPrintable(program));
            return 1;
        }
        connected.push_back(start.connected);
        firstByte.push_back(start.firstByte);
        user.push_back(start.user);
    }
    std::printf("cold start, median of 5: connection after %lld ms, first byte after %lld ms, "
                "USER line after %lld ms\n",
                median(connected), median(firstByte), median(user));
    return 0;
}
