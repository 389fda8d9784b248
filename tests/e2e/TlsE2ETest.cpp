// Encrypted connections against a real ngircd with throwaway certificates: a certificate signed
// by an authority the system trusts connects; a self-signed one is refused and told, and connects
// once its fingerprint is trusted; nothing goes out before the handshake.
#include "support/LiveEngine.h"
#include "support/NgircdServer.h"
#include "support/TestCertificates.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace parlox::test {
namespace {

constexpr int Wait = 10000;

class TlsE2E : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(certificates.make());
        m_systemDefaults = QSslConfiguration::defaultConfiguration();
    }
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(m_systemDefaults); }

    bool registered(LiveEngine& engine) { return engine.channel("#parlox") != nullptr; }

    TestCertificates certificates;
    NgircdServer server;

private:
    QSslConfiguration m_systemDefaults;
};

TEST_F(TlsE2E, ACertificateOfATrustedAuthorityConnects) {
    // The test's authority joins the ones the system trusts, for this process only.
    QSslConfiguration defaults = QSslConfiguration::defaultConfiguration();
    defaults.addCaCertificates(certificates.authority());
    QSslConfiguration::setDefaultConfiguration(defaults);
    server.enableTls(certificates.signedCertificate(), certificates.signedKey());
    ASSERT_TRUE(server.start());

    LiveEngine engine("tlsamy");
    engine.connection.connectTo("127.0.0.1", server.tlsPort(), true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return registered(engine); }, Wait)) << engine.transcript();
    EXPECT_FALSE(engine.statusShows("Certificate refused"));
}

TEST_F(TlsE2E, ASelfSignedCertificateIsRefusedUntilItsFingerprintIsTrusted) {
    server.enableTls(certificates.selfSignedCertificate(), certificates.selfSignedKey());
    ASSERT_TRUE(server.start());
    const std::string fingerprint =
        TestCertificates::fingerprint(certificates.selfSignedCertificate());
    ASSERT_FALSE(fingerprint.empty());

    LiveEngine engine("tlskim");
    engine.connection.connectTo("127.0.0.1", server.tlsPort(), true);
    const std::string refused = "Certificate refused: 127.0.0.1 on port " +
                                std::to_string(server.tlsPort()) +
                                ": The certificate is self-signed, and untrusted\r\n"
                                "Its SHA-256 fingerprint: " +
                                fingerprint + "\r\n";
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.statusShows(refused); }, Wait))
        << engine.transcript();
    EXPECT_EQ(engine.host.calls.back(), "certificateRefused 127.0.0.1 " +
                                            std::to_string(server.tlsPort()) + " " + fingerprint);
    EXPECT_FALSE(registered(engine));

    // Another certificate's fingerprint does not let it through.
    engine.host.trusted = {"00:11"};
    engine.view.clear();
    engine.connection.connectTo("127.0.0.1", server.tlsPort(), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.statusShows(refused); }, Wait))
        << engine.transcript();

    engine.host.trusted = {"00:11", fingerprint};
    engine.connection.connectTo("127.0.0.1", server.tlsPort(), true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return registered(engine); }, Wait)) << engine.transcript();
}

TEST_F(TlsE2E, NothingIsSentInTheClearBeforeTheHandshake) {
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    LiveEngine engine("tlsbob");
    engine.connection.connectTo("127.0.0.1", plain.serverPort(), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return plain.hasPendingConnections(); }, Wait));
    QTcpSocket* peer = plain.nextPendingConnection();
    QByteArray received;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            received += peer->readAll();
            return received.size() >= 5;
        },
        Wait));
    // A TLS handshake record (type 22, version 3.x), never the registration.
    EXPECT_EQ(received.at(0), '\x16');
    EXPECT_EQ(received.at(1), '\x03');
    // A server that does not answer the handshake gets nothing more, in the clear or not.
    QTest::qWait(300);
    received += peer->readAll();
    EXPECT_FALSE(received.contains("NICK")) << received.toStdString();
    EXPECT_FALSE(received.contains("nick")) << received.toStdString();
}

} // namespace
} // namespace parlox::test
