// One server line taken apart: sender, command, parameters, the text the user reads, the words
// and the channel.
#include "irc/Message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace parlox::irc;
using Strings = std::vector<std::string>;

namespace {

struct PartsCase {
    const char* line;
    const char* nick;
    const char* text;
    const char* channel;
};

class MessageTable : public testing::TestWithParam<PartsCase> {};

TEST_P(MessageTable, HasSenderTextAndChannel) {
    const PartsCase& c = GetParam();
    const Message message(c.line);
    EXPECT_EQ(message.nick, c.nick) << c.line;
    EXPECT_EQ(message.text, c.text) << c.line;
    EXPECT_EQ(message.channel(), c.channel) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageTable,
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
        // The channel is a parameter: a "#" in the text, the prefix or the command is not one.
        PartsCase{"x PRIVMSG kim :hello #y JOIN\r\n", "", "x PRIVMSG kim :hello #y JOIN", ""},
        PartsCase{":kim!user@host PRIVMSG me :see #help now\r\n", "kim", "see #help now", ""},
        PartsCase{":kim!u@ho#st PART #x :bye\r\n", "kim", "bye", "#x"},
        PartsCase{"PING :1234\r\n", "", "PING :1234", ""},
        PartsCase{":kim!user@host PRIVMSG me :\r\n", "kim", "", ""},
        PartsCase{":kim!user@host JOIN :#x\r\n", "kim", "#x", "#x"},
        PartsCase{":srv 353 me = #chan :@op +v plain\r\n", "srv", "@op +v plain", "#chan"},
        PartsCase{":kim!u@h PRIVMSG &local :hi\r\n", "kim", "hi", "&local"},
        // No colon at all: the line up to its end.
        PartsCase{"NOTICE AUTH hi\r\n", "", "NOTICE AUTH hi", ""},
        // A line without an end is taken whole; a CR before the second colon gives no text.
        PartsCase{":a!b PRIVMSG #c :no end", "a", "no end", "#c"},
        PartsCase{":a!b X\r :late\r\n", "a", "", ""}, PartsCase{"", "", "", ""},
        PartsCase{"#", "", "#", ""}, PartsCase{":", "", ":", ""},
        PartsCase{":only", "only", ":only", ""}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

TEST(Message, ParametersAreTheWordsAfterTheCommandWithTheLastOneAfterAColon) {
    struct Case {
        std::string line;
        std::string command;
        Strings parameters;
    };
    const Case cases[] = {
        {":kim!k@h KICK #x max :bye now: really\r\n", "KICK", {"#x", "max", "bye now: really"}},
        {":kim!k@h KICK #x max\r\n", "KICK", {"#x", "max"}},
        {":srv MODE #x +ov  kim :lee\n", "MODE", {"#x", "+ov", "kim", "lee"}},
        {":kim!k@2001:db8::1 QUIT :\r\n", "QUIT", {""}},
        {"PING :abc def\r\n", "PING", {"abc def"}},
        {":srv 005 kim PREFIX=(ov)@+ :are supported",
         "005",
         {"kim", "PREFIX=(ov)@+", "are supported"}},
        {":srv QUIT", "QUIT", {}},
        {":srv  privmsg  #x", "privmsg", {"#x"}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        const Message message(c.line);
        EXPECT_EQ(message.command, c.command) << c.line;
        EXPECT_EQ(message.params, c.parameters) << c.line;
    }
}

TEST(Message, PrefixSplitsIntoNickUserAndHost) {
    const Message full(":kim!~k@2001:db8::1 QUIT :gone\r\n");
    EXPECT_EQ(full.prefix, "kim!~k@2001:db8::1");
    EXPECT_EQ(full.user, "~k");
    EXPECT_EQ(full.host, "2001:db8::1");
    EXPECT_EQ(full.text, "gone");

    const Message hostOnly(":kim@host PRIVMSG #x :hi");
    EXPECT_EQ(hostOnly.user, "");
    EXPECT_EQ(hostOnly.host, "host");
    const Message server(":irc.example.net 001 kim :Welcome");
    EXPECT_EQ(server.nick, "irc.example.net");
    EXPECT_EQ(server.user + server.host, "");
}

TEST(Message, WordsSplitAtEveryBlankKeepingEmptyWordsAndLeaveTheLineEndOut) {
    EXPECT_EQ(Message(":a!b@c PRIVMSG #x :hi  there\r\n").words,
              (Strings{":a!b@c", "PRIVMSG", "#x", ":hi", "", "there"}));
    EXPECT_EQ(Message("PING\r\n").words, (Strings{"PING"}));
    EXPECT_EQ(Message("").words, (Strings{""}));
    EXPECT_EQ(Message(":s 433 * kim :in use\r\n").word(3), "kim");
    EXPECT_EQ(Message(":s 433 * kim :in use\r\n").word(9), "");
    EXPECT_EQ(Message(":s 433 * kim :in use\r\n").raw, ":s 433 * kim :in use");
    EXPECT_EQ(getwords("join  #a"), (Strings{"join", "", "#a"}));
}

} // namespace
