#pragma once

// A private ngircd on 127.0.0.1 for end-to-end tests, started from scripts/ngircd.conf.in.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace parlox::test {

class NgircdServer {
public:
    // `program` is the ngircd binary; empty means look it up on PATH and in /usr/sbin.
    explicit NgircdServer(QString program = {});
    ~NgircdServer(); // stops the server
    NgircdServer(const NgircdServer&) = delete;
    NgircdServer& operator=(const NgircdServer&) = delete;

    // Gives a setting of the configuration another value (for example "PingTimeout", "5");
    // takes effect at the next start.
    void setSetting(const QString& key, const QString& value) { settings_[key] = value; }
    // Asks every client for this server password (none by default); takes effect at the next
    // start.
    void setServerPassword(const QString& password) { serverPassword_ = password; }
    // Also listens for encrypted connections (TLS) on a port of its own, with this certificate
    // and key (PEM files); takes effect at the next start.
    void enableTls(const QString& certificateFile, const QString& keyFile) {
        tlsCertificate_ = certificateFile;
        tlsKey_ = keyFile;
    }
    // Starts ngircd on a free port and waits until it accepts connections. The failure
    // message says why (binary missing, bad configuration, never listened) with ngircd's output.
    testing::AssertionResult start();
    // SIGTERM, then SIGKILL if it has not ended after a grace period.
    void stop();
    // Starts a stopped server again on the port it had, as a server back after a restart.
    testing::AssertionResult startAgain();

    bool isRunning() const;
    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return port_; }
    // The encrypted port; 0 unless enableTls was called.
    quint16 tlsPort() const { return tlsPort_; }
    // Everything ngircd has printed so far (it logs to its standard output in the foreground).
    QString output();

private:
    testing::AssertionResult startOnce(const QString& program, quint16 port,
                                       bool& exitedWhileStarting);

    QString program_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> process_;
    QByteArray output_;
    std::map<QString, QString> settings_;
    QString serverPassword_;
    quint16 port_ = 0;
    QString tlsCertificate_;
    QString tlsKey_;
    quint16 tlsPort_ = 0;
};

// Base for end-to-end tests that need a server: each test gets a fresh one, stopped
// again when the test ends, whether it passed or not.
class NgircdTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    NgircdServer server;
};

} // namespace parlox::test
