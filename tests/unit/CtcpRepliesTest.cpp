// CTCP queries in private messages: which are answered, with what, in which order, and what is
// left of the message for the private window.
#include "StatusRig.h"
#include "ViewItems.h"

#include "irc/CtcpReplies.h"

#include <gtest/gtest.h>

using namespace parlox;
using namespace parlox::test;

namespace {

const std::string Web = "https://parlox.example.org";
const std::string VersionNotice =
    "NOTICE kim :\x01VERSION Parlox version 1.4 by Quorvel.Download from " + Web + ".\x01\r\n";

// Records what the replies send and show.
class RecordingCtcpHost : public irc::CtcpHost {
public:
    std::string userNick() const override { return "lee"; }
    std::string realName() const override { return "Lee Ann"; }
    std::string localTime() const override { return "Mon Dec 14 21:07:03 2026"; }
    void sendLine(const std::string& text) override { sent += text + "\r\n"; }
    void showInStatus(const std::string& text, const platform::TextStyle&) override {
        status += text;
    }
    std::string sent;
    std::string status;
};

struct CtcpCase {
    const char* name;
    std::string message; // the text of a PRIVMSG from kim
    std::string sent;
    std::string rest; // the text left; none for an empty line
    bool emptied = false;
};

void PrintTo(const CtcpCase& c, std::ostream* os) {
    *os << c.name;
}

class CtcpTable : public testing::TestWithParam<CtcpCase> {};

TEST_P(CtcpTable, QueriesAreAnsweredAndTakenOut) {
    const CtcpCase& c = GetParam();
    RecordingCtcpHost host;
    irc::CtcpReplies replies(host);
    const std::string prefix = ":kim!k@host.example PRIVMSG lee :";
    std::string left = replies.ctcpreply(irc::Message(prefix + c.message + "\r\n"));
    EXPECT_EQ(host.sent, c.sent);
    EXPECT_EQ(left, c.emptied ? std::string() : c.rest);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ctcp, CtcpTable, testing::Values(
    CtcpCase{"Version", "\x01VERSION\x01", VersionNotice, ""},
    CtcpCase{"VersionWithTextAfter", "\x01VERSION\x01 hi", VersionNotice, " hi"},
    CtcpCase{"Userinfo", "\x01USERINFO\x01", "NOTICE kim :\x01USERINFO lee\x01\r\n", ""},
    CtcpCase{"Finger", "\x01" "FINGER\x01", "NOTICE kim :\x01" "FINGER Lee Ann\x01\r\n", ""},
    CtcpCase{"Source", "\x01SOURCE\x01",
             "NOTICE kim :\x01SOURCE Parlox can be downloaded from " + Web + ".Thanks for asking\x01\r\n", ""},
    CtcpCase{"TimeIsAFullDateAndTime", "\x01TIME\x01",
             "NOTICE kim :\x01TIME Mon Dec 14 21:07:03 2026\x01\r\n", ""},
    // The argument comes back unchanged, so the asker can work out the lag.
    CtcpCase{"PingEchoesItsArgument", "\x01PING 1234567 890\x01",
             "NOTICE kim :\x01PING 1234567 890\x01\r\n", "", true},
    CtcpCase{"PingWithoutArgument", "\x01PING\x01", "NOTICE kim :\x01PING\x01\r\n", "", true},
    CtcpCase{"ClientinfoListsTheAnsweredQueries", "\x01" "CLIENTINFO\x01",
             "NOTICE kim :\x01" "CLIENTINFO ACTION CLIENTINFO DCC FINGER PING SOURCE TIME USERINFO VERSION\x01\r\n", ""},
    CtcpCase{"DccChatIsTakenOut", "\x01" "DCC CHAT chat 3232235777 4000\x01", "", "", true},
    CtcpCase{"SmallLettersAreNotAnswered", "\x01version\x01", "", "\x01version\x01"},
    CtcpCase{"SmallPingIsNotAnswered", "\x01ping 1\x01", "", "\x01ping 1\x01"},
    CtcpCase{"OtherQueriesAreTakenOut", "a\x01XYZZY 1\x01" "b", "", "ab"},
    CtcpCase{"ActionsStay", "\x01" "ACTION waves\x01", "", "\x01" "ACTION waves\x01"},
    // A last query without its closing mark is a query all the same.
    CtcpCase{"UnclosedQuery", "\x01TIME", "NOTICE kim :\x01TIME Mon Dec 14 21:07:03 2026\x01\r\n", ""},
    // Once answered, every frame of that query goes, whatever its letter case.
    CtcpCase{"AnsweredFramesGoInAnyLetterCase", "a\x01VERSION\x01" "b\x01version\x01" "c",
             VersionNotice, "abc"},
    // The replies go out in a fixed order, whatever the order of the queries, each once.
    CtcpCase{"SeveralQueriesInReplyOrder",
             "\x01TIME\x01\x01SOURCE\x01\x01" "FINGER\x01\x01USERINFO\x01\x01VERSION\x01\x01TIME\x01",
             VersionNotice + "NOTICE kim :\x01USERINFO lee\x01\r\n" +
                 "NOTICE kim :\x01" "FINGER Lee Ann\x01\r\n" + "NOTICE kim :\x01SOURCE Parlox can be downloaded from " +
                 Web + ".Thanks for asking\x01\r\n" + "NOTICE kim :\x01TIME Mon Dec 14 21:07:03 2026\x01\r\n",
             ""},
    CtcpCase{"PingAfterOthersEmptiesTheRest", "\x01TIME\x01 x \x01PING 5\x01",
             "NOTICE kim :\x01TIME Mon Dec 14 21:07:03 2026\x01\r\nNOTICE kim :\x01PING 5\x01\r\n", "", true},
    CtcpCase{"PlainMessageIsLeftAlone", "hello there", "", "hello there"}));
// clang-format on

TEST(Ctcp, VersionIsToldInTheStatusWindow) {
    RecordingCtcpHost host;
    irc::CtcpReplies replies(host);
    replies.ctcpreply(irc::Message(":kim!k@h PRIVMSG lee :\x01VERSION\x01\r\n"));
    EXPECT_EQ(host.status, "kim has requested version and was replied with Parlox version 1.4\r\n");
    replies.ctcpreply(irc::Message(":kim!k@h PRIVMSG lee :\x01TIME\x01\r\n"));
    EXPECT_EQ(host.status, "kim has requested version and was replied with Parlox version 1.4\r\n");
}

// A query whose sender names no person is taken out of the message but never answered.
TEST(Ctcp, OnlyAPersonIsAnswered) {
    const char* const senders[] = {
        ":a,b!k@h", ":#!k@h", ":#chan!k@h", ":!k@h",    ":irc.example.net", ":irc",
        ":kim",     ":kim@h", ":*!k@h",     ":k?m!k@h", ":0day!k@h",
    };
    for (const char* sender : senders) {
        SCOPED_TRACE(sender);
        RecordingCtcpHost host;
        irc::CtcpReplies replies(host);
        const std::string rest = replies.ctcpreply(
            irc::Message(std::string(sender) + " PRIVMSG lee :\x01VERSION\x01\x01PING 1\x01\r\n"));
        EXPECT_EQ(host.sent, "");
        EXPECT_EQ(rest, "");
    }
    // The same queries from a person are answered, a nick longer than servers let us take too.
    RecordingCtcpHost host;
    irc::CtcpReplies replies(host);
    const std::string nick = "k" + std::string(40, '_');
    replies.ctcpreply(irc::Message(":" + nick + "!k@h PRIVMSG lee :\x01PING 1\x01\r\n"));
    EXPECT_EQ(host.sent, "NOTICE " + nick + " :\x01PING 1\x01\r\n");
}

// The whole engine: the reply on the wire, the bold red line in the status window, and no
// private window for a message that held only the query.
TEST(Ctcp, EngineAnswersVersionAndOpensNoWindow) {
    EngineRig rig;
    rig.connect();
    rig.receive(":kim!k@h PRIVMSG lee :\x01VERSION\x01\r\n");
    EXPECT_EQ(rig.socket().sent(), VersionNotice);
    platform::TextStyle boldRed;
    boldRed.bold = true;
    boldRed.foreground = platform::colors::Red;
    EXPECT_EQ(
        rig.view.items(),
        (std::vector<Item>{{"kim has requested version and was replied with Parlox version 1.4\r\n",
                            0, boldRed}}));
    EXPECT_EQ(rig.directory.findPrivateWindow("kim"), nullptr);
}

TEST(Ctcp, EngineDeliversWhatIsLeftToThePrivateWindow) {
    EngineRig rig;
    rig.state.connection.realname = "Lee Ann";
    rig.connect();
    rig.receive(":kim!k@h PRIVMSG lee :\x01VERSION\x01 hi\r\n");
    auto* window = rig.directory.findPrivateWindow("kim");
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->view()->plainText().find(" hi"), std::string::npos);
    EXPECT_EQ(window->view()->plainText().find("VERSION"), std::string::npos);

    rig.socket().clearSent();
    rig.receive(":kim!k@h PRIVMSG lee :\x01PING 99\x01\r\n");
    EXPECT_EQ(rig.socket().sent(), "NOTICE kim :\x01PING 99\x01\r\n");
}

// The TIME reply takes the date and time from the engine's clock.
TEST(Ctcp, EngineAnswersTimeFromItsClock) {
    EngineRig rig;
    rig.engine.setLocalTime([] { return std::string("9:15:00 PM"); });
    rig.connect();
    rig.receive(":kim!k@h PRIVMSG lee :\x01TIME\x01\r\n");
    EXPECT_EQ(rig.socket().sent(), "NOTICE kim :\x01TIME 9:15:00 PM\x01\r\n");
}

// Queries not answered are one line each in the status window, never chat; a DCC chat offer
// says it is not taken.
TEST(Ctcp, UnansweredQueriesAreToldInTheStatusWindow) {
    RecordingCtcpHost host;
    irc::CtcpReplies replies(host);
    replies.ctcpreply(irc::Message(":kim!k@h PRIVMSG lee :\x01XYZZY a\x01\x01XYZZY b\x01\r\n"));
    replies.ctcpreply(irc::Message(":kim!k@h PRIVMSG lee :\x01" "DCC CHAT chat 1 2\x01\r\n"));
    EXPECT_EQ(host.status, "kim sent a CTCP XYZZY\r\nkim offers a DCC chat, which Parlox does "
                           "not take\r\n");
    EXPECT_EQ(host.sent, "");
}

// A reply to a very long nick, or echoing a very long argument, is cut to fit one line as the
// server passes it on; no question is asked while a line is handled.
TEST(Ctcp, AReplyThatWouldNotFitALineIsCutNeverAskedAbout) {
    EngineRig rig;
    rig.connect();
    const std::string nick(300, 'k');
    const std::string argument(600, '9');
    rig.receive(":" + nick + "!k@h PRIVMSG lee :\x01PING " + argument + "\x01\r\n"
                ":" + nick + "!k@h PRIVMSG lee :\x01VERSION\x01\r\n");
    const std::string sent = rig.socket().sent();
    std::size_t lines = 0;
    for (std::size_t start = 0, end; (end = sent.find("\r\n", start)) != std::string::npos;
         start = end + 2, ++lines) {
        const std::string line = sent.substr(start, end - start);
        EXPECT_LE(line.size() + 77 + std::string("lee").size(), 510u) << line;
        EXPECT_TRUE(line.ends_with("\x01")) << line;
    }
    EXPECT_EQ(lines, 2u);
    EXPECT_NE(sent.find("NOTICE " + nick + " :\x01PING 999"), std::string::npos);
    EXPECT_TRUE(rig.boxes.shown.empty());
}

} // namespace
