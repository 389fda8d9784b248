/*
 * Tests CapabilityNegotiation by playing scripted server lines through Exchange. Exchange records
 * each line the negotiation sends, each text it tells the user and, for each server line, whether
 * handle() claimed it. The byte-for-byte cases fix the exact CAP and AUTHENTICATE sequence for
 * success, failure, missing support and the login flags. The chunk tests fix how a long PLAIN
 * payload is split at 400 characters. The hostile cases check that bad or endless answers abort at
 * most once, still end with a single CAP END, and leave later lines to be shown as usual.
 */
#include "irc/CapabilityNegotiation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using parlox::irc::CapabilityNegotiation;

namespace {

// One negotiation: the lines the server sends (each answered before the next), and what the
// client sent and told the user.
struct Exchange {
    // Lines the negotiation asked to send, without CR LF.
    std::vector<std::string> sent;
    // Texts meant for the user.
    std::vector<std::string> told;
    std::vector<bool> taken; // per server line: the negotiation's, not shown as usual
    // Both callbacks capture this, so they fill this Exchange's own vectors.
    CapabilityNegotiation negotiation{[this](const std::string& line) { sent.push_back(line); },
                                      [this](const std::string& text) { told.push_back(text); }};

    // begin comes before any handle. Each line gets CR LF added, as it would arrive off the wire,
    // and handle's result is recorded for each line.
    void play(const CapabilityNegotiation::Login& login, const std::vector<std::string>& server) {
        negotiation.begin(login);
        for (const std::string& line : server)
            taken.push_back(negotiation.handle(parlox::irc::Message(line + "\r\n")));
    }
};

// The three flags are positional. The "in the clear" cases clear the second flag, and "not wanted"
// clears the first.
const CapabilityNegotiation::Login KimOverTls{true, true, false, "kim", "secret"};
// base64("kim\0kim\0secret")
const std::string KimPlain = "a2ltAGtpbQBzZWNyZXQ=";

} // namespace

// Inputs of one, two and three bytes check two, one and no padding characters. The explicit length
// 14 keeps the embedded NULs, which the C-string constructor would stop at.
TEST(CapabilityNegotiation, Base64) {
    EXPECT_EQ(CapabilityNegotiation::base64(""), "");
    EXPECT_EQ(CapabilityNegotiation::base64("f"), "Zg==");
    EXPECT_EQ(CapabilityNegotiation::base64("fo"), "Zm8=");
    EXPECT_EQ(CapabilityNegotiation::base64("foo"), "Zm9v");
    EXPECT_EQ(CapabilityNegotiation::base64(std::string("kim\0kim\0secret", 14)), KimPlain);
    EXPECT_EQ(CapabilityNegotiation::base64("\xff\xfe"), "//4=");
}

TEST(CapabilityNegotiation, ExchangesByteForByte) {
    struct Case {
        const char* name;
        CapabilityNegotiation::Login login;
        std::vector<std::string> server;
        std::vector<std::string> sent;
        std::vector<bool> taken;
        std::size_t told;
    };
    // 8 + 392 = 400 bytes, and base64 takes 4 × ceil(400 / 3) = 4 × 134 = 536 characters, which
    // are sent as 400 and then 136.
    const std::string longPassword(392, 'p'); // 400 bytes with the nicks: 536 in base64
    const std::string longPlain =
        CapabilityNegotiation::base64(std::string("kim\0kim\0", 8) + longPassword);
    ASSERT_EQ(longPlain.size(), 536u);
    // In "success" the negotiation claims every line up to the 903 and leaves 001 to be shown. In
    // "server without capabilities" the 421 ends it without CAP END, and the later CAP LS goes
    // unclaimed. "in the clear without leave" and "no password" send nothing, not even CAP LS, and
    // tell the user once. "not wanted" sends and tells nothing.
    const Case cases[] = {
        {"success",
         KimOverTls,
         {":irc CAP * LS * :multi-prefix away-notify", ":irc CAP * LS :sasl=PLAIN,EXTERNAL",
          ":irc CAP * ACK :sasl multi-prefix", "AUTHENTICATE +",
          ":irc 900 kim kim!k@h kim :You are now logged in as kim",
          ":irc 903 kim :SASL authentication successful", ":irc 001 kim :Welcome"},
         {"CAP LS 302", "CAP REQ :sasl multi-prefix", "AUTHENTICATE PLAIN",
          "AUTHENTICATE " + KimPlain, "CAP END"},
         {true, true, true, true, true, true, false},
         1},
        {"wrong password",
         KimOverTls,
         {":irc CAP * LS :sasl", ":irc CAP * ACK :sasl", "AUTHENTICATE +",
          ":irc 904 kim :SASL authentication failed", ":irc 001 kim :Welcome"},
         {"CAP LS 302", "CAP REQ :sasl", "AUTHENTICATE PLAIN", "AUTHENTICATE " + KimPlain,
          "CAP END"},
         {true, true, true, true, false},
         1},
        {"server without sasl",
         KimOverTls,
         {":irc CAP * LS :multi-prefix", ":irc CAP * ACK :multi-prefix", ":irc 001 kim :Welcome"},
         {"CAP LS 302", "CAP REQ :multi-prefix", "CAP END"},
         {true, true, false},
         1},
        {"server without capabilities",
         KimOverTls,
         {":irc 421 kim CAP :Unknown command", ":irc 001 kim :Welcome", ":irc CAP * LS :sasl"},
         {"CAP LS 302"},
         {true, false, false},
         0},
        {"a server that ignores CAP",
         KimOverTls,
         {":irc 001 kim :Welcome", ":irc 903 kim :late"},
         {"CAP LS 302"},
         {false, false},
         0},
        {"refused capabilities",
         KimOverTls,
         {":irc CAP * LS :sasl", ":irc CAP * NAK :sasl"},
         {"CAP LS 302", "CAP REQ :sasl", "CAP END"},
         {true, true},
         0},
        {"a password that needs two chunks",
         {true, true, false, "kim", longPassword},
         {":irc CAP * LS :sasl", ":irc CAP * ACK :sasl", "AUTHENTICATE +",
          ":irc 903 kim :SASL authentication successful"},
         {"CAP LS 302", "CAP REQ :sasl", "AUTHENTICATE PLAIN",
          "AUTHENTICATE " + longPlain.substr(0, 400), "AUTHENTICATE " + longPlain.substr(400),
          "CAP END"},
         {true, true, true, true},
         1},
        {"in the clear with leave",
         {true, false, true, "kim", "secret"},
         {":irc CAP * LS :sasl", ":irc CAP * ACK :sasl", "AUTHENTICATE +",
          ":irc 903 kim :SASL authentication successful"},
         {"CAP LS 302", "CAP REQ :sasl", "AUTHENTICATE PLAIN", "AUTHENTICATE " + KimPlain,
          "CAP END"},
         {true, true, true, true},
         1},
        {"in the clear without leave",
         {true, false, false, "kim", "secret"},
         {":irc 001 kim :W"},
         {},
         {false},
         1},
        {"no password", {true, true, false, "kim", ""}, {":irc 001 kim :W"}, {}, {false}, 1},
        {"not wanted",
         {false, true, false, "kim", "secret"},
         {":irc CAP * LS :sasl"},
         {},
         {false},
         0},
    };
    // Each case starts from a fresh Exchange. Every case must end with negotiating() false,
    // including "refused capabilities", which has no 001.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exchange exchange;
        exchange.play(c.login, c.server);
        EXPECT_EQ(exchange.sent, c.sent);
        EXPECT_EQ(exchange.taken, c.taken);
        EXPECT_EQ(exchange.told.size(), c.told);
        EXPECT_FALSE(exchange.negotiation.negotiating());
    }
}

// 300 bytes make exactly 400 base64 characters, one full chunk. The test expects a lone
// "AUTHENTICATE +" after it.
TEST(CapabilityNegotiation, AChunkOfExactly400BytesIsFollowedByAPlus) {
    // 8 bytes of "kim\0kim\0" and 292 of password: 300 bytes, 400 in base64.
    Exchange exchange;
    exchange.play({true, true, false, "kim", std::string(292, 'x')},
                  {":irc CAP * LS :sasl", ":irc CAP * ACK :sasl", "AUTHENTICATE +"});
    // Five lines: CAP LS 302, CAP REQ, AUTHENTICATE PLAIN, the chunk, and the closing +.
    ASSERT_EQ(exchange.sent.size(), 5u);
    EXPECT_EQ(exchange.sent[3].size(), std::string("AUTHENTICATE ").size() + 400);
    EXPECT_EQ(exchange.sent[4], "AUTHENTICATE +");
}

TEST(CapabilityNegotiation, AHostileAnswerAbandonsTheLoginAndRegistrationGoesOn) {
    // Builds `count` copies of one server line.
    const auto times = [](int count, const std::string& line) {
        return std::vector<std::string>(static_cast<std::size_t>(count), line);
    };
    // Joins the pieces of a script in order.
    const auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // The server side up to the acknowledgement, after which the client sends AUTHENTICATE PLAIN.
    const std::vector<std::string> asked = {":irc CAP * LS :sasl", ":irc CAP * ACK :sasl"};
    struct Case {
        const char* name;
        std::vector<std::string> server; // before the welcome
        int logins;                      // how often the login went out
        bool aborted;                    // "AUTHENTICATE *" sent
        bool abandoned;                  // the user told the login was abandoned
    };
    // In "a thousand challenges" the first + gets the login once, and a later one triggers the
    // single abort. In "a challenge other than +" the abort comes before any login.
    const Case cases[] = {
        {"a thousand challenges", join({asked, times(1000, "AUTHENTICATE +")}), 1, true, true},
        {"a challenge other than +", join({asked, {"AUTHENTICATE Zm9v"}}), 0, true, true},
        {"another payload after the login", join({asked, {"AUTHENTICATE +", "AUTHENTICATE Zm9v"}}),
         1, true, true},
        {"a numeric SASL does not define", join({asked, {"AUTHENTICATE +", ":irc 942 kim :what"}}),
         1, true, true},
        {"capabilities acknowledged again in the exchange",
         join({asked, {"AUTHENTICATE +", ":irc CAP * ACK :sasl"}}), 1, true, true},
        {"too many lines in the exchange",
         join({asked, {"AUTHENTICATE +"}, times(200, ":irc 900 kim kim!k@h kim :logged in")}), 1,
         true, true},
        // Before the exchange only the negotiation ends: nothing to abort.
        {"a capability list that never ends", times(1000, ":irc CAP * LS * :sasl"), 0, false, true},
        // After the abort the server's 906 and a late 903 change nothing.
        {"the server's own end after the abort",
         join({asked,
               {"AUTHENTICATE +", "AUTHENTICATE +", ":irc 906 kim :aborted",
                ":irc 903 kim :SASL authentication successful", "AUTHENTICATE +"}}),
         1, true, true},
        // A challenge before "AUTHENTICATE PLAIN" answers nothing sent: it is dropped.
        {"a challenge out of turn",
         {":irc CAP * LS :sasl", "AUTHENTICATE +", ":irc CAP * ACK :sasl", "AUTHENTICATE +",
          ":irc 903 kim :SASL authentication successful"},
         1,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exchange exchange;
        std::vector<std::string> server = c.server;
        // Every script ends with the welcome and a challenge after it. That late challenge must be
        // neither claimed nor answered.
        server.push_back(":irc 001 kim :Welcome");
        server.push_back("AUTHENTICATE +"); // after the welcome: shown as usual, not answered
        exchange.play(KimOverTls, server);
        const auto count = [&](const std::string& line) {
            return std::count(exchange.sent.begin(), exchange.sent.end(), line);
        };
        EXPECT_EQ(count("AUTHENTICATE " + KimPlain), c.logins);
        EXPECT_EQ(count("AUTHENTICATE *"), c.aborted ? 1 : 0);
        // Exactly one CAP END, and it is the last line sent, so nothing, the abort included, goes
        // out after it.
        EXPECT_EQ(count("CAP END"), 1);
        ASSERT_FALSE(exchange.sent.empty());
        EXPECT_EQ(exchange.sent.back(), "CAP END");
        // Of these cases only "a challenge out of turn" ends logged in.
        EXPECT_EQ(exchange.negotiation.loggedIn(), !c.abandoned);
        EXPECT_FALSE(exchange.negotiation.negotiating());
        // The abandon message must start with the given words, contain "abandoned" and end with CR
        // LF.
        const bool toldAbandoned =
            std::any_of(exchange.told.begin(), exchange.told.end(), [](const std::string& text) {
                return text.starts_with("The server did not log you in") &&
                       text.find("abandoned") != std::string::npos && text.ends_with("\r\n");
            });
        EXPECT_EQ(toldAbandoned, c.abandoned);
        // Every line before the welcome was the negotiation's; the welcome and after are not.
        const std::vector<bool> taken(exchange.taken.begin(), exchange.taken.end() - 2);
        EXPECT_EQ(taken, std::vector<bool>(c.server.size(), true));
        EXPECT_FALSE(exchange.taken[exchange.taken.size() - 2]);
        EXPECT_FALSE(exchange.taken.back());
    }
}
