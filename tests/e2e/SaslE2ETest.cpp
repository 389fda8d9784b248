// Logging in before joining (SASL PLAIN) over a real encrypted connection. No SASL-speaking
// IRC server with services is at hand here, so the test plays the server itself, over TLS with
// a throwaway certificate from an authority it trusts for this process; it answers the exchange
// as such servers do and checks what the program sent, byte for byte.
#include "support/LiveEngine.h"
#include "support/ReceivedLines.h"
#include "support/TestCertificates.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace parlox::test {
namespace {

constexpr int Wait = 10000;

class SaslE2E : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(certificates.make());
        m_systemDefaults = QSslConfiguration::defaultConfiguration();
        QSslConfiguration defaults = m_systemDefaults;
        defaults.addCaCertificates(certificates.authority());
        QSslConfiguration::setDefaultConfiguration(defaults);

        QSslConfiguration serverSide = QSslConfiguration::defaultConfiguration();
        serverSide.setLocalCertificate(
            QSslCertificate::fromPath(certificates.signedCertificate()).front());
        QFile key(certificates.signedKey());
        ASSERT_TRUE(key.open(QIODevice::ReadOnly));
        serverSide.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec));
        serverSide.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(serverSide);
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    }
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(m_systemDefaults); }

    // The next line the program sent; empty when none comes.
    QByteArray nextLine() {
        if (!sent) {
            if (!QTest::qWaitFor([&] { return server.hasPendingConnections(); }, Wait))
                return {};
            peer = server.nextPendingConnection();
            sent = std::make_unique<ReceivedLines>(*peer);
        }
        return sent->waitForStart("", Wait).value_or(QByteArray());
    }
    void send(const QByteArray& lines) {
        peer->write(lines);
        peer->flush();
    }

    TestCertificates certificates;
    QSslServer server;
    QTcpSocket* peer = nullptr;
    std::unique_ptr<ReceivedLines> sent; // the lines the program sent

private:
    QSslConfiguration m_systemDefaults;
};

TEST_F(SaslE2E, TheLoginGoesOutBeforeRegistrationCompletesAndItsOutcomeIsTold) {
    LiveEngine engine("kim");
    engine.state.connection.sasl = true;
    engine.state.connection.pass = "secret";
    engine.state.connection.serverPass = "lantern";
    engine.connection.connectTo("127.0.0.1", server.serverPort(), true);

    EXPECT_EQ(nextLine(), "CAP LS 302");
    EXPECT_EQ(nextLine(), "pass lantern");
    EXPECT_EQ(nextLine(), "nick kim");
    EXPECT_TRUE(nextLine().startsWith("user kim "));
    send(":irc.test CAP * LS :multi-prefix sasl=PLAIN\r\n");
    EXPECT_EQ(nextLine(), "CAP REQ :sasl multi-prefix");
    send(":irc.test CAP kim ACK :sasl multi-prefix\r\n");
    EXPECT_EQ(nextLine(), "AUTHENTICATE PLAIN");
    send("AUTHENTICATE +\r\n");
    EXPECT_EQ(QByteArray::fromBase64(nextLine().mid(13)), QByteArray("kim\0kim\0secret", 14));
    send(":irc.test 904 kim :SASL authentication failed\r\n");
    EXPECT_EQ(nextLine(), "CAP END");
    // Registration completes all the same, and the channels are joined.
    send(":irc.test 001 kim :Welcome\r\n:irc.test 003 kim :created today\r\n");
    EXPECT_TRUE(nextLine().toUpper().startsWith("JOIN #PARLOX"));
    EXPECT_TRUE(engine.statusShows("The server did not log you in with the nick password "
                                   "(SASL); joining without: SASL authentication failed"))
        << engine.transcript();
    EXPECT_FALSE(engine.statusShows("AUTHENTICATE"));
}

} // namespace
} // namespace parlox::test
