#include "irc/MessageParts.h"

#include <gtest/gtest.h>

using namespace parlox::irc;

namespace {

struct PartsCase {
    const char* line;
    const char* nick;
    const char* msg;
    const char* channel;
};

class MessagePartsTable : public testing::TestWithParam<PartsCase> {};

TEST_P(MessagePartsTable, ExtractsNickMessageAndChannel) {
    const PartsCase& c = GetParam();
    EXPECT_EQ(getnick(c.line), c.nick) << c.line;
    EXPECT_EQ(getmsg(c.line), c.msg) << c.line;
    EXPECT_EQ(getchannel(c.line), c.channel) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessagePartsTable,
    testing::Values(
        PartsCase{":kim!user@host PRIVMSG #x :hi\r\n", "kim", "hi", "#x"},
        // The sender is the prefix up to "!" or "@", or the whole prefix: a server's name, or a
        // service that sends without user and host. A "!" later in the line changes nothing.
        PartsCase{":srv 372 me :- hello! there\r\n", "srv", "- hello! there", ""},
        PartsCase{":srv 001 me :Welcome\r\n", "srv", "Welcome", ""},
        PartsCase{":NickServ PRIVMSG kim :identify first\r\n", "NickServ", "identify first", ""},
        PartsCase{":kim@host PRIVMSG #x :hi\r\n", "kim", "hi", "#x"},
        PartsCase{":irc.example.net NOTICE * :*** Looking up your host!\r\n", "irc.example.net",
                  "*** Looking up your host!", ""},
        PartsCase{"x PRIVMSG kim :hello #y JOIN\r\n", "", "x PRIVMSG kim :hello #y JOIN", "#y"},
        PartsCase{"PING :1234\r\n", "", "PING :1234", ""},
        PartsCase{":kim!user@host PRIVMSG me :\r\n", "kim", "", ""},
        PartsCase{":kim!user@host PRIVMSG me :see #help now\r\n", "kim", "see #help now", "#help"},
        PartsCase{":kim!user@host JOIN :#x\r\n", "kim", "#x", "#x"},
        PartsCase{":srv 353 me = #chan :@op +v plain\r\n", "srv", "@op +v plain", "#chan"},
        // "&" channels are not found.
        PartsCase{":kim!u@h PRIVMSG &local :hi\r\n", "kim", "hi", ""},
        // No colon at all: the line up to the CR.
        PartsCase{"NOTICE AUTH hi\r\n", "", "NOTICE AUTH hi", ""},
        // A line without CR is taken to its end; a CR before the second colon gives nothing.
        PartsCase{":a!b PRIVMSG #c :no end", "a", "no end", "#c"},
        PartsCase{":a!b X\r :late\r\n", "a", "", ""}, PartsCase{"", "", "", ""},
        PartsCase{"#", "", "#", "#"}, PartsCase{":", "", ":", ""},
        PartsCase{":only", "only", ":only", ""}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

TEST(MessageParts, WordsSplitAtEveryBlankKeepingEmptyWordsAndTheLineEnd) {
    EXPECT_EQ(getwords(":a!b@c PRIVMSG #x :hi  there\r\n"),
              (std::vector<std::string>{":a!b@c", "PRIVMSG", "#x", ":hi", "", "there\r\n"}));
    EXPECT_EQ(getwords("PING\r\n"), (std::vector<std::string>{"PING\r\n"}));
    EXPECT_EQ(getwords(""), (std::vector<std::string>{""}));
    EXPECT_EQ(getword(":s 433 * kim :in use\r\n", 3), "kim");
    EXPECT_EQ(getword(":s 433 * kim :in use\r\n", 9), "");
}

} // namespace
