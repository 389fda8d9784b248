// `special`: commands as typed or issued, and the exact line each puts on the wire.
#include "StatusRig.h"

#include <gtest/gtest.h>

using namespace parlox;
using parlox::test::EngineRig;
using namespace std::string_literals;

namespace {

struct CommandCase {
    const char* name;
    std::string command;
    session::CommandForm form;
    std::string sent;
    bool listOpened;
    std::string shown; // in the status window
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class Commands : public testing::TestWithParam<CommandCase> {};

TEST_P(Commands, GoToTheServerAfterTheirRewrites) {
    const CommandCase& c = GetParam();
    EngineRig rig;
    rig.connect();
    int listOpened = 0;
    rig.engine.commands().setShowList([&] { ++listOpened; });
    std::string line = rig.engine.commands().special(c.command, c.form);
    EXPECT_EQ(rig.socket().sent(), c.sent);
    EXPECT_EQ(line + "\r\n", c.sent) << "returns the line sent";
    EXPECT_EQ(listOpened, c.listOpened ? 1 : 0);
    EXPECT_EQ(rig.view.plainText(), c.shown);
    EXPECT_TRUE(rig.boxes.shown.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(CommandInterpreter, Commands, testing::Values(
    CommandCase{"ListInAnyCaseOpensTheChannelList", "/LIST", session::CommandForm::Typed, "LIST\r\n", true, ""},
    CommandCase{"ListWithArgumentsIsOnlySent", "/list >10", session::CommandForm::Typed, "list >10\r\n", false, ""},
    CommandCase{"Ctcp", "/ctcp kim VERSION", session::CommandForm::Typed, "PRIVMSG kim :\x01" "VERSION\x01\r\n", false, ""},
    CommandCase{"CtcpKeepsArgumentsAndLetterCase", "/CTCP kim ping 123", session::CommandForm::Typed,
                "PRIVMSG kim :\x01" "ping 123\x01\r\n", false, ""},
    CommandCase{"MsgIsAlsoShown", "/msg kim hello there", session::CommandForm::Typed, "PRIVMSG kim :hello there\r\n",
                false, "PRIVMSG kim :hello there\r\n"},
    CommandCase{"AnythingStartingWithMsg", "/msgserv x", session::CommandForm::Typed, "PRIVMSG x :\r\n", false,
                "PRIVMSG x :\r\n"},
    CommandCase{"MsgWithoutText", "/msg kim", session::CommandForm::Typed, "PRIVMSG kim :\r\n", false, "PRIVMSG kim :\r\n"},
    CommandCase{"JoinAddsTheHash", "/join help", session::CommandForm::Typed, "join #help\r\n", false, ""},
    CommandCase{"JoinDropsTheKey", "/join #a key", session::CommandForm::Typed, "join #a\r\n", false, ""},
    CommandCase{"JoinOfSeveralChannels", "/JOIN #a,#b", session::CommandForm::Typed, "join #a,#b\r\n", false, ""},
    CommandCase{"Nick", "/nick lee", session::CommandForm::Typed, "nick lee\r\n", false, ""},
    CommandCase{"OtherCommandsAsTyped", "/mode #x +m", session::CommandForm::Typed, "mode #x +m\r\n", false, ""},
    CommandCase{"IssuedCommandKeepsItsFirstCharacter", "whois kim", session::CommandForm::Bare, "whois kim\r\n", false,
                ""},
    CommandCase{"IssuedListOpensTheChannelList", "list", session::CommandForm::Bare, "list\r\n", true, ""},
    // The engine's nick retry ends in CR LF: one line goes out, no empty one after it.
    CommandCase{"LineEndInsideIsDropped", "/Nick kim\r\n", session::CommandForm::Typed, "Nick kim\r\n", false, ""},
    CommandCase{"NoSecondCommandCanBeSmuggled", "/quit bye\r\nPRIVMSG\0 x :evil\n"s, session::CommandForm::Typed,
                "quit byePRIVMSG x :evil\r\n", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CommandInterpreter, NothingIsSentBeforeConnecting) {
    for (const char* command : {"/list", "/msg kim hi", "/join #a"}) {
        EngineRig rig;
        int listOpened = 0;
        rig.engine.commands().setShowList([&] { ++listOpened; });
        EXPECT_EQ(rig.engine.commands().special(command, session::CommandForm::Typed), "");
        EXPECT_EQ(rig.boxes.shown, std::vector<std::string>{"Connect first"}) << command;
        EXPECT_EQ(rig.socket().sent(), "");
        EXPECT_EQ(listOpened, 0);
        EXPECT_TRUE(rig.view.items().empty());
    }
}

TEST(CommandInterpreter, CommandsWithoutTheirWordSendNothingAndSayHowTheyAreWritten) {
    const std::pair<const char*, const char*> cases[] = {
        {"/msg", "Write the command as: /msg nick text"},
        {"/msg  kim hi", "Write the command as: /msg nick text"}, // an empty first word
        {"/MSGSERV", "Write the command as: /msg nick text"},
        {"/ctcp", "Write the command as: /ctcp nick request"},
        {"/join", "Write the command as: /join #channel"},
        {"/join ", "Write the command as: /join #channel"},
    };
    for (const auto& [command, usage] : cases) {
        EngineRig rig;
        rig.connect();
        EXPECT_EQ(rig.engine.commands().special(command, session::CommandForm::Typed), "")
            << command;
        EXPECT_EQ(rig.socket().sent(), "") << command;
        EXPECT_EQ(rig.boxes.shown, std::vector<std::string>{usage}) << command;
        EXPECT_TRUE(rig.view.items().empty()) << command;
    }
}

TEST(CommandInterpreter, ACommandLongerThanAServerTakesIsNotSent) {
    EngineRig rig;
    rig.connect();
    // Some servers close the connection of a client that sends a longer line.
    std::string longest = "/privmsg kim :";
    longest.append(510 - 13, 'x');
    EXPECT_EQ(rig.engine.commands().special(longest, session::CommandForm::Typed).size(), 510u);
    rig.socket().clearSent();
    std::string tooLong = "/msg kim ";
    tooLong.append(500, 'x');
    EXPECT_EQ(rig.engine.commands().special(tooLong, session::CommandForm::Typed), "");
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_EQ(rig.boxes.shown,
              std::vector<std::string>{"The command is longer than a server takes (510 bytes); "
                                       "nothing was sent."});
    EXPECT_TRUE(rig.view.items().empty()) << "a /msg that was not sent is not shown";
}

// The status window's input line, typed into as the user would.
struct StatusInputRig : EngineRig {
    void enter(const std::string& text) {
        input.setText(text);
        input.press(platform::InputKey::Enter);
    }
};

TEST(StatusInputLine, EnterSendsASlashCommandAndEmptiesTheLine) {
    StatusInputRig rig;
    rig.connect();
    rig.enter("/join help");
    EXPECT_EQ(rig.socket().sent(), "join #help\r\n");
    EXPECT_EQ(rig.input.text(), "");
    // A pasted command of several lines is one command: no second line reaches the server.
    rig.socket().clearSent();
    rig.enter("/msg kim hi\r\n/quit bye\n");
    EXPECT_EQ(rig.socket().sent(), "PRIVMSG kim :hi /quit bye\r\n");
}

TEST(StatusInputLine, TextWithoutSlashIsNotSentAndTheWindowSaysWhereToTypeIt) {
    StatusInputRig rig;
    rig.connect();
    rig.connection.setNicko("kim");
    rig.enter("hello all");
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_TRUE(rig.boxes.shown.empty());
    EXPECT_EQ(rig.view.plainText(), "The status window has no one to talk to: type messages in a "
                                    "channel window, or use /msg nick text\r\n");
    EXPECT_EQ(rig.input.text(), "");
    // Nothing at all for an empty line.
    rig.view.clear();
    rig.enter("");
    EXPECT_TRUE(rig.view.items().empty());
}

TEST(StatusInputLine, BeforeConnectingTextAndCommandsSayConnectFirst) {
    StatusInputRig rig;
    rig.enter("hello");
    rig.enter("/whois kim");
    EXPECT_EQ(rig.boxes.shown, (std::vector<std::string>{"Connect first", "Connect first"}));
    EXPECT_EQ(rig.socket().sent(), "");
}

TEST(StatusInputLine, ABacktickEmptiesTheLineAndIsTypedIntoIt) {
    StatusInputRig rig;
    EXPECT_EQ(rig.input.text(), "Parlox status window...");
    rig.input.press(platform::InputKey::Backtick);
    EXPECT_EQ(rig.input.text(), "`");
    rig.input.type("whois");
    rig.input.press(platform::InputKey::Backtick);
    EXPECT_EQ(rig.input.text(), "`");
}

} // namespace
