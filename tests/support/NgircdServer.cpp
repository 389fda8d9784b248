/*
 * Runs a local ngircd for end-to-end tests. start finds the executable, picks a free loopback port
 * and calls startOnce, trying a fresh port up to startAttempts times when the server exits while
 * starting. startOnce fills the configuration template's @PORT@, overrides the lines named in
 * settings_, adds a password and an optional TLS section, writes it all into a new temporary
 * folder and runs ngircd in the foreground, then probes the port until it accepts, exits or times
 * out. startAgain reuses the last run's port. stop ends the process and removes the folder, which
 * also deletes the log that output reads.
 */
#include "support/NgircdServer.h"

#include <QRegularExpression>

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

namespace parlox::test {

namespace {

constexpr int startAttempts = 5;       // a fresh port each time ngircd exits while starting
constexpr int listenTimeoutMs = 10000; // it normally listens within a few milliseconds
// Given twice at most: once for terminate, once more after kill.
constexpr int stopGraceMs = 3000;

QString findNgircd() {
    QString found = QStandardPaths::findExecutable(QStringLiteral("ngircd"));
    if (found.isEmpty()) // /usr/sbin is not on every user's PATH
        found = QStandardPaths::findExecutable(
            QStringLiteral("ngircd"), {QStringLiteral("/usr/sbin"),
                                       QStringLiteral("/usr/local/sbin"), QStringLiteral("/sbin")});
    return found;
}

// A port that was free a moment ago: the kernel picks one for a listener we close at once.
quint16 pickFreePort() {
    QTcpServer probe;
    // Port 0 lets the kernel choose; the probe closes on return, so another process may take the
    // port before ngircd binds it, which is why start retries.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

NgircdServer::NgircdServer(QString program) : program_(std::move(program)) {}

NgircdServer::~NgircdServer() {
    stop();
}

testing::AssertionResult NgircdServer::start() {
    // Stopping first lets start be called on a running server to restart it on a new port.
    stop();
    const QString program = program_.isEmpty() ? findNgircd() : program_;
    // An empty program_ means search the PATH and the usual sbin folders; a given path must exist.
    if (program.isEmpty() || !QFile::exists(program))
        return testing::AssertionFailure()
               << "ngircd not found" << (program_.isEmpty() ? "" : " at " + program_.toStdString())
               << "; install the Debian package ngircd (scripts/install-deps does)";

    // Holds the latest failure, so if every attempt exits while starting the last reason is
    // reported.
    testing::AssertionResult last = testing::AssertionFailure() << "ngircd was not started";
    for (int attempt = 0; attempt < startAttempts; ++attempt) {
        const quint16 port = pickFreePort();
        if (port == 0)
            return testing::AssertionFailure() << "no free port on 127.0.0.1";
        bool exitedWhileStarting = false;
        // Only an exit during startup sets exitedWhileStarting; a bad template, folder or timeout
        // is returned at once, since a new port would not help.
        last = startOnce(program, port, exitedWhileStarting);
        // ngircd exits at once when its port was taken in the meantime: try another one.
        if (last || !exitedWhileStarting)
            return last;
        // Clears the exited process and its folder before the next attempt makes new ones.
        stop();
    }
    return last;
}

testing::AssertionResult NgircdServer::startAgain() {
    // Saved before stop so the restarted server listens where clients already connect.
    const quint16 port = port_;
    stop();
    const QString program = program_.isEmpty() ? findNgircd() : program_;
    bool exitedWhileStarting = false;
    return startOnce(program, port, exitedWhileStarting);
}

testing::AssertionResult NgircdServer::startOnce(const QString& program, quint16 port,
                                                 bool& exitedWhileStarting) {
    // The template path is fixed at build time from the source tree.
    QFile templateFile(QStringLiteral(PARLOX_SOURCE_DIR "/scripts/ngircd.conf.in"));
    if (!templateFile.open(QIODevice::ReadOnly))
        return testing::AssertionFailure()
               << "cannot read " << templateFile.fileName().toStdString();
    QByteArray config = templateFile.readAll();
    if (!config.contains("@PORT@"))
        return testing::AssertionFailure()
               << templateFile.fileName().toStdString() << " has no @PORT@ placeholder";
    // Every @PORT@ is replaced, not just the first.
    config.replace("@PORT@", QByteArray::number(port));
    for (const auto& [key, value] : settings_) {
        // Multiline pattern: a line that is optional blanks, the key, blanks and "="; the key is
        // escaped so its characters match literally. "  Key = old" becomes "  Key = value",
        // keeping group 1 and everything before the value.
        QRegularExpression line(
            QStringLiteral("(?m)^(\\s*%1\\s*=).*$").arg(QRegularExpression::escape(key)));
        QString text = QString::fromUtf8(config);
        // A key with no line in the template fails the start instead of being ignored.
        if (!text.contains(line))
            return testing::AssertionFailure()
                   << "the configuration has no setting " << key.toStdString();
        config = text.replace(line, QStringLiteral("\\1 ") + value).toUtf8();
    }

    if (!serverPassword_.isEmpty()) {
        if (!config.contains("[Global]\n"))
            return testing::AssertionFailure() << "the configuration has no [Global] section";
        // Password goes right under the header; the match needs "[Global]" followed by a bare \n.
        config.replace("[Global]\n", "[Global]\n\tPassword = " + serverPassword_.toUtf8() + "\n");
    }

    // A new folder each attempt; resetting the old pointer deletes the previous folder with its
    // contents.
    dir_ = std::make_unique<QTemporaryDir>();
    if (!dir_->isValid()) {
        dir_.reset();
        return testing::AssertionFailure() << "cannot create a temporary folder";
    }
    // Started as root, ngircd runs as nobody and must still be able to read its configuration
    // (it does again on REHASH).
    QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                            QFile::ExeOther);
    // The certificate and key are copied beside the configuration, readable by nobody too.
    tlsPort_ = 0;
    if (!tlsCertificate_.isEmpty()) {
        tlsPort_ = pickFreePort();
        const QString certificate = dir_->filePath(QStringLiteral("tls-certificate.pem"));
        const QString key = dir_->filePath(QStringLiteral("tls-key.pem"));
        if (tlsPort_ == 0 || !QFile::copy(tlsCertificate_, certificate) ||
            !QFile::copy(tlsKey_, key))
            return testing::AssertionFailure() << "cannot set up the TLS port";
        for (const QString& file : {certificate, key})
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther);
        // The [SSL] section is appended at the end of the configuration.
        config += "[SSL]\n\tCertFile = " + certificate.toUtf8() + "\n\tKeyFile = " +
                  key.toUtf8() + "\n\tPorts = " + QByteArray::number(tlsPort_) + "\n";
    }
    const QString configPath = dir_->filePath(QStringLiteral("ngircd.conf"));
    QFile configFile(configPath);
    // A short write counts as a failure just like an open error.
    if (!configFile.open(QIODevice::WriteOnly) || configFile.write(config) != config.size()) {
        dir_.reset();
        return testing::AssertionFailure() << "cannot write " << configPath.toStdString();
    }
    configFile.close();
    QFile::setPermissions(configPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                          QFile::ReadOther);

    // Set before launching, so startAgain can reuse the port even after a failed start.
    port_ = port;
    process_ = std::make_unique<QProcess>();
    process_->setProgram(program);
    process_->setArguments({QStringLiteral("-n"), QStringLiteral("-f"), configPath});
    // Its log goes to a file, so a long test that runs no event loop never fills a pipe and
    // stalls the server.
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->setStandardOutputFile(dir_->filePath(QStringLiteral("ngircd.log")));
    process_->start();
    if (!process_->waitForStarted()) {
        const std::string why = process_->errorString().toStdString();
        process_.reset();
        dir_.reset();
        return testing::AssertionFailure()
               << "cannot start " << program.toStdString() << ": " << why;
    }

    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        const bool connected = probe.waitForConnected(250);
        // The probe is dropped at once so ngircd holds no stray client.
        probe.abort();
        // waitForFinished doubles as the pause between two probes.
        const bool exited = process_->state() == QProcess::NotRunning ||
                            process_->waitForFinished(connected ? 0 : 50);
        if (exited) {
            exitedWhileStarting = true;
            return testing::AssertionFailure() << "ngircd exited while starting on port " << port
                                               << " (exit code " << process_->exitCode() << "):\n"
                                               << output().toStdString();
        }
        if (connected)
            return testing::AssertionSuccess();
        if (waited.elapsed() > listenTimeoutMs)
            return testing::AssertionFailure()
                   << "ngircd did not accept connections on 127.0.0.1:" << port << " within "
                   << listenTimeoutMs << " ms:\n"
                   << output().toStdString();
    }
}

void NgircdServer::stop() {
    if (process_ && process_->state() != QProcess::NotRunning) {
        // terminate asks the process to end; kill follows only if it is still running after the
        // grace period.
        process_->terminate();
        if (!process_->waitForFinished(stopGraceMs)) {
            process_->kill();
            process_->waitForFinished(stopGraceMs);
        }
    }
    // Deleting the folder also deletes the log, so output returns nothing after stop.
    process_.reset();
    dir_.reset();
}

bool NgircdServer::isRunning() const {
    return process_ && process_->state() != QProcess::NotRunning;
}

QString NgircdServer::output() {
    if (!dir_)
        return {};
    QFile log(dir_->filePath(QStringLiteral("ngircd.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // The log is read whole each call, from the start of the run.
    return QString::fromLocal8Bit(log.readAll());
}

} // namespace parlox::test
