// Encrypted connections in the logic: ports written with "+", the attempt over TLS with the
// certificates the user trusts, a refused certificate told and offered for trust.
#include "ConnectRig.h"

#include "platform/memory/ScriptedMessageBoxes.h"
#include "settings/CertificateTrust.h"
#include "settings/PortField.h"

#include <gtest/gtest.h>

using namespace parlox;
using settings::PortField;
using Box = settings::ConnectDialogView::Box;

// A leading "+" sets the TLS flag and is stripped before the number or range is read.
// "+6697-6699GROUP" gives an encrypted range from 6697 to 6699, while the same text without "+"
// stays plain.
TEST(EncryptedPorts, APlusBeforeThePortsAsksForTls) {
    using Kind = PortField::Kind;
    EXPECT_EQ(PortField::parse("+6697GROUP"), (PortField{Kind::Single, 6697, 6697, true}));
    EXPECT_EQ(PortField::parse("+6697-6699GROUP"), (PortField{Kind::Range, 6697, 6699, true}));
    EXPECT_EQ(PortField::parse("6697GROUP"), (PortField{Kind::Single, 6697, 6697, false}));
    // Each of these fails to parse: a "+" with no number, a doubled "+", a "+" after the digits or
    // inside a range, letters, and a negative number.
    for (const char* bad : {"+GROUP", "++6697GROUP", "6697+GROUP", "+abc", "6697-+6699", "+-1"})
        EXPECT_FALSE(PortField::parse(std::string(bad))) << bad;
}

namespace {

// A status rig with memory sockets and hand-fired timers, plus a connect dialog wired through a
// ConnectPair to memory text boxes, a button, scripted message boxes and a secret store. pair is
// declared after all of them, so they exist when it is built, and dialog is bound to its dialog.
struct DialogRig
    : test::BasicStatusRig<platform::MemorySocketFactory, platform::ManualTimerFactory> {
    // Fills the boxes a connect needs; the server box takes the name of a server list entry.
    void fill(const std::string& server) {
        boxes.setText(Box::Nick, "kim");
        boxes.setText(Box::Server, server);
        boxes.setText(Box::RealName, "Kim Real");
        boxes.setText(Box::Email, "kim@example.org");
    }
    platform::MemorySocket& socket() { return *sockets.created().front(); }
    // Walks every item of the status view and keeps the text of the last blue one, or an empty
    // string when none is blue.
    std::string lastBlueText() const {
        std::string text;
        for (const test::Item& item : view.items())
            if (item.style.foreground == platform::colors::Blue)
                text = item.text;
        return text;
    }

    settings::MemoryConnectDialogView boxes;
    settings::MemoryConnectButton button;
    platform::ScriptedMessageBoxes messages;
    platform::MemorySecretStore secrets;
    test::ConnectPair pair{*this, boxes, button, messages, secrets};
    settings::ConnectDialog& dialog = pair.dialog;
};

} // namespace

TEST(EncryptedConnection, ListEntriesAndTheRunsServerConnectOverTlsWhenAsked) {
    struct Case {
        const char* server;
        int port;
        bool encrypted;
        const char* line;
    };
    for (const Case& c : {
             Case{"Tls:one", 6697, true, "Trying to connect tls.example on port 6697 (TLS)\r\n"},
             Case{"Tls:range", 6697, true,
                  "Trying to connect totlsr.example on port 6697 (TLS)\r\n"},
             Case{"Plain:one", 6667, false, "Trying to connect plain.example on port 6667\r\n"},
         }) {
        SCOPED_TRACE(c.server);
        DialogRig rig;
        // The fingerprints the user trusts; they must reach the socket only when the attempt is
        // encrypted.
        rig.host.trusted = {"AA:BB"};
        // Three entries: a single TLS port, a TLS range whose first attempt uses its lowest port,
        // and a plain port.
        rig.dialog.load(settings::ServerList::parse("n0=Tls:one:tls.example:+6697GROUP:T\n"
                                                    "n1=Tls:range:tlsr.example:+6697-6698GROUP:T\n"
                                                    "n2=Plain:one:plain.example:6667GROUP:T\n"));
        rig.fill(c.server);
        ASSERT_TRUE(rig.dialog.connect());
        EXPECT_EQ(rig.socket().port(), c.port);
        EXPECT_EQ(rig.socket().encrypted(), c.encrypted);
        EXPECT_EQ(rig.socket().trustedFingerprints(),
                  c.encrypted ? std::vector<std::string>{"AA:BB"} : std::vector<std::string>{});
        EXPECT_EQ(rig.lastBlueText(), c.line);
        // The next attempt of a range stays encrypted.
        rig.pair.retryTimer().fire();
        EXPECT_EQ(rig.socket().encrypted(), c.encrypted);
    }

    DialogRig rig;
    // A connection given directly, without a list entry; its TLS flag shows in the server box as
    // "+" before the port.
    rig.dialog.load(settings::ServerList{}, {"127.0.0.1", 16697, "kim", true});
    EXPECT_EQ(rig.boxes.text(Box::Server), "127.0.0.1:+16697");
    rig.pair.attempts.startRetriesNow();
    rig.secrets.answerAll(); // no server password for it: the attempt goes
    EXPECT_TRUE(rig.socket().encrypted());
    EXPECT_EQ(rig.socket().port(), 16697);
}

// A refusal from the socket ends the attempt. The status view gets the reason and fingerprint in
// blue, the connect button is released, and the host is told the server, port and fingerprint so
// it can offer trust.
TEST(EncryptedConnection, ARefusedCertificateIsToldInBlueAndStopsTheAttempts) {
    test::StatusRig rig;
    ASSERT_TRUE(rig.connection.connectAs({"irc.example.org", 6697, "kim", "", "kim", "", true}));
    ASSERT_TRUE(rig.socket().encrypted());
    // Drops the calls made while connecting, so only those caused by the refusal are compared.
    rig.host.calls.clear();
    rig.socket().refuseCertificate({"The certificate is self-signed, and untrusted", "AB:CD"});

    EXPECT_EQ(rig.view.plainText(),
              "Certificate refused: irc.example.org on port 6697: The certificate is "
              "self-signed, and untrusted\r\nIts SHA-256 fingerprint: AB:CD\r\n");
    EXPECT_EQ(rig.view.items().back().style.foreground, platform::colors::Blue);
    EXPECT_EQ(rig.host.calls,
              (std::vector<std::string>{"releaseConnectButton",
                                        "certificateRefused irc.example.org 6697 AB:CD"}));
    // The attempt is over: giving it up later adds no "Could not connect" line.
    rig.connection.abandonAttempt();
    EXPECT_EQ(rig.view.plainText().find("Could not connect"), std::string::npos);
    EXPECT_TRUE(rig.socket().sent().empty());
}

// offer shows one question at a time. "No" trusts nothing and does not reconnect; "Yes" stores the
// fingerprint under that server and port and runs the reconnect callback once.
TEST(CertificateTrust, TheCertificateAskedAboutIsTrustedOnYesAndTheConnectionTriedAgain) {
    platform::MemorySettingsStore settings;
    platform::ScriptedMessageBoxes boxes;
    int connections = 0;
    settings::CertificateTrust trust(settings, boxes, [&] { ++connections; });
    const platform::CertificateRefusal refusal{"The certificate has expired", "AB:CD"};

    trust.offer("irc.example.org", 6697, refusal);
    ASSERT_EQ(boxes.open.size(), 1u);
    EXPECT_NE(boxes.open[0].text.find("irc.example.org on port 6697"), std::string::npos);
    EXPECT_NE(boxes.open[0].text.find("The certificate has expired"), std::string::npos);
    EXPECT_NE(boxes.open[0].text.find("AB:CD"), std::string::npos);
    trust.offer("irc.example.org", 6697, refusal); // while open: nothing more
    EXPECT_EQ(boxes.shown.size(), 1u);

    boxes.answerOpen(false);
    EXPECT_TRUE(trust.fingerprints("irc.example.org", 6697).empty());
    EXPECT_EQ(connections, 0);

    trust.offer("irc.example.org", 6697, refusal);
    boxes.answerOpen(true);
    EXPECT_EQ(trust.fingerprints("irc.example.org", 6697), std::vector<std::string>{"AB:CD"});
    EXPECT_EQ(connections, 1);
    // Only for that server and port; a second certificate is added, the same one once.
    EXPECT_TRUE(trust.fingerprints("irc.example.org", 6698).empty());
    EXPECT_TRUE(trust.fingerprints("other.example.org", 6697).empty());
    trust.trust("irc.example.org", 6697, "EF:01");
    trust.trust("irc.example.org", 6697, "AB:CD");
    EXPECT_EQ(trust.fingerprints("irc.example.org", 6697),
              (std::vector<std::string>{"AB:CD", "EF:01"}));

    // A refusal without a certificate offers nothing.
    trust.offer("irc.example.org", 6697, {"The host name did not match", ""});
    EXPECT_TRUE(boxes.open.empty());
}

namespace {

// Connects kim over TLS with SASL on and the nick password "secret".
void connectWithSasl(test::StatusRig& rig) {
    // Both options are set before the connection completes, so registration starts with capability
    // negotiation.
    rig.state.connection.sasl = true;
    rig.state.connection.pass = "secret";
    ASSERT_TRUE(rig.connection.connectAs({"irc.example.org", 6697, "kim", "", "kim", "", true}));
    // Completing the connection sends the registration lines that the tests read from sent().
    rig.socket().completeConnect();
}

} // namespace

// Negotiation opens with "CAP LS 302", and the nick still goes out. Once the server lists and
// acknowledges sasl, the client asks for PLAIN, answers the "+" challenge with the encoded
// credentials, and ends negotiation after the 903 success numeric.
TEST(EncryptedConnection, SaslLogsInBeforeRegistrationCompletesWhenTurnedOn) {
    test::StatusRig rig;
    connectWithSasl(rig);
    const std::string sent = rig.socket().sent();
    EXPECT_TRUE(sent.starts_with("CAP LS 302\r\n")) << sent;
    EXPECT_NE(sent.find("\r\nnick kim\r\n"), std::string::npos) << sent;

    rig.socket().clearSent();
    rig.view.clear();
    rig.socket().receive(":irc CAP * LS :sasl multi-prefix\r\n:irc CAP * ACK :sasl multi-prefix\r\n"
                         "AUTHENTICATE +\r\n:irc 903 kim :SASL authentication successful\r\n");
    EXPECT_EQ(rig.socket().sent(), "CAP REQ :sasl multi-prefix\r\nAUTHENTICATE PLAIN\r\n"
                                   "AUTHENTICATE a2ltAGtpbQBzZWNyZXQ=\r\nCAP END\r\n");
    // Only the outcome is shown, in the connection texts' blue.
    EXPECT_EQ(rig.view.plainText(), "Logged in with the nick password (SASL).\r\n");
    // Logged in: the join does not identify a second time.
    rig.socket().clearSent();
    // The join sends nothing to nickserv, since the SASL login already identified the nick.
    rig.status.join();
    EXPECT_EQ(rig.socket().sent().find("nickserv"), std::string::npos) << rig.socket().sent();

    // Over a plain connection nothing is negotiated, and the user is told why.
    test::StatusRig plain;
    // The same options over port 6667 without the TLS flag: no CAP line is sent, and the view says
    // SASL is not used.
    plain.state.connection.sasl = true;
    plain.state.connection.pass = "secret";
    ASSERT_TRUE(plain.connection.connectAs({"irc.example.org", 6667, "kim", "", "kim", ""}));
    plain.socket().completeConnect();
    EXPECT_EQ(plain.socket().sent().find("CAP"), std::string::npos);
    EXPECT_NE(plain.view.plainText().find("Not logging in with SASL"), std::string::npos);
}

// The server keeps answering with a bare "+" challenge. The credentials go out once, then the
// login is aborted with "AUTHENTICATE *" and negotiation ends; the remaining challenges send
// nothing more.
TEST(EncryptedConnection, AGarbledLoginIsAbandonedAndRegistrationCompletesWithoutIt) {
    test::EngineRig rig;
    connectWithSasl(rig);
    rig.socket().clearSent();
    rig.view.clear();
    std::string server = ":irc CAP * LS :sasl\r\n:irc CAP * ACK :sasl\r\n";
    for (int i = 0; i < 1000; ++i)
        server += "AUTHENTICATE +\r\n";
    rig.socket().receive(server);
    EXPECT_EQ(rig.socket().sent(), "CAP REQ :sasl\r\nAUTHENTICATE PLAIN\r\n"
                                   "AUTHENTICATE a2ltAGtpbQBzZWNyZXQ=\r\nAUTHENTICATE *\r\n"
                                   "CAP END\r\n");
    EXPECT_EQ(rig.view.plainText(),
              "The server did not log you in with the nick password (SASL); joining without: its "
              "answer to the login was not one a login takes, so the login was abandoned\r\n");
    // The abandoned login does not block registration: 001 still registers the connection.
    rig.socket().receive(":irc 001 kim :Welcome\r\n");
    EXPECT_TRUE(rig.connection.registered());
}
