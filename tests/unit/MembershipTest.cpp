// Nick lists and membership texts, from the server lines through the whole engine.
#include "StatusRig.h"
#include "ViewItems.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace parlox;
using namespace parlox::test;

namespace {

using Entries = std::vector<Entry>;

// The names reply that lists a channel's members.
std::string names(const std::string& channel, const std::string& members) {
    return ":srv 353 kim = " + channel + " :" + members + "\r\n";
}

const Entries& listOf(EngineRig& rig, const std::string& channel) {
    return entriesOf(rig.channel(channel)->nickList());
}
const std::vector<Item>& textOf(EngineRig& rig, const std::string& channel) {
    return itemsOf(rig.channel(channel)->conversation());
}

TEST(Membership, NamesReplyListsMembersWithTheirStatusAndCountsThem) {
    EngineRig rig;
    rig.connect();
    rig.receive(names("#x", "@kim +lee max"));
    ASSERT_NE(rig.channel("#x"), nullptr);
    const Entries listed{{" kim", 2}, {"lee", 3}, {"max", 1}};
    EXPECT_EQ(listOf(rig, "#x"), listed);
    EXPECT_EQ(rig.channel("#x")->nickList().header(), "Users: 3");
    EXPECT_TRUE(textOf(rig, "#x").empty());
    EXPECT_TRUE(rig.view.items().empty());

    // The same reply again (a /names) adds no one twice.
    rig.receive(names("#x", "@kim +lee max"));
    EXPECT_THAT(listOf(rig, "#x"), testing::UnorderedElementsAreArray(listed));
    EXPECT_EQ(rig.channel("#x")->nickList().header(), "Users: 3");

    // A long channel is named in several replies; the header counts them all.
    rig.receive(names("#x", "joe  ann "));
    EXPECT_EQ(rig.channel("#x")->nickList().header(), "Users: 5");
}

TEST(Membership, HigherRanksAreListedAsOperatorsAndLeaveLikeThem) {
    EngineRig rig;
    rig.connect();
    rig.receive(names("#x", "~own &adm %half max"));
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" own", 2}, {" adm", 2}, {" half", 2}, {"max", 1}}));
    rig.receive(":own!o@h PART #x\r\n:adm!a@h QUIT :bye\r\n:half!h@h NICK :halfer\r\n");
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{"max", 1}, {" halfer", 2}}));
}

TEST(Membership, JoinAddsAPlainMemberUnlessListedInAnyForm) {
    EngineRig rig;
    rig.connect();
    rig.receive(names("#x", "@max +lee"));
    rig.receive(":max!m@h JOIN :#x\r\n:lee!l@h JOIN :#x\r\n:joe!j@h JOIN :#x\r\n");
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" max", 2}, {"lee", 3}, {"joe", 1}}));
    EXPECT_EQ(textOf(rig, "#x")[2], run("joe has joined #x\r\n", look(Grey112)));
}

TEST(Membership, OwnJoinOpensTheChannelWindow) {
    EngineRig rig;
    rig.connect();
    rig.receive(":kim!k@h JOIN :#x\r\n");
    ASSERT_NE(rig.channel("#x"), nullptr);
    EXPECT_EQ(rig.channel("#x")->frame().caption(), "Public Chat: #x");
    EXPECT_EQ(textOf(rig, "#x"), (std::vector<Item>{run("kim has joined #x\r\n", look(Grey112))}));
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{"kim", 1}}));
}

TEST(Membership, PartRemovesTheMemberInEveryForm) {
    EngineRig rig;
    rig.status.setNicko("kim");
    rig.state.show.leave = true;
    rig.connect();
    rig.receive(names("#x", "@kim max @joe"));
    rig.receive(":max!m@h PART #x :bye\r\n:joe!j@h PART #x\r\n");
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" kim", 2}}));
    EXPECT_EQ(textOf(rig, "#x"), (std::vector<Item>{run("max has left #x\r\n", look(Grey128)),
                                                    run("joe has left #x\r\n", look(Grey128))}));

    // One's own part is told in the status window; the list is left alone.
    rig.receive(":kim!k@h PART #x\r\n");
    EXPECT_EQ(rig.view.plainText(), "kim has left #x\r\n");
    EXPECT_EQ(textOf(rig, "#x").size(), 2u);

    // The last member of a list.
    rig.receive(names("#y", "ann"));
    rig.receive(":ann!a@h PART #y\r\n");
    EXPECT_TRUE(listOf(rig, "#y").empty());
}

TEST(Membership, QuitLeavesEveryChannelAndIsToldInTheStatusWindow) {
    EngineRig rig;
    rig.connect();
    rig.receive(names("#x", "max lee") + names("#y", "@max") + names("#z", "lee"));
    rig.receive(":max!m@h QUIT :Quit: gone\r\n");
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{"lee", 1}}));
    EXPECT_TRUE(listOf(rig, "#y").empty());
    EXPECT_EQ(listOf(rig, "#z"), (Entries{{"lee", 1}}));
    EXPECT_EQ(rig.view.plainText(),
              "max has left with quit message\r\nmax has left with quit message\r\n");
    for (const char* channel : {"#x", "#y", "#z"})
        EXPECT_TRUE(textOf(rig, channel).empty()) << channel;
}

TEST(Membership, KickIsToldWithTheFirstWordOfTheReasonAndTheVictimLeavesTheList) {
    EngineRig rig;
    rig.connect();
    rig.receive(names("#x", "@kim max lee"));
    rig.receive(":kim!k@h KICK #x max :bye now\r\n");
    EXPECT_EQ(textOf(rig, "#x"),
              (std::vector<Item>{run("max was kicked by kim (:bye)", look(Grey128)), lineEnd()}));
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" kim", 2}, {"lee", 1}}));

    // Too few words: nothing at all.
    rig.receive(":kim!k@h KICK #x lee\r\n");
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" kim", 2}, {"lee", 1}}));
    EXPECT_EQ(textOf(rig, "#x").size(), 2u);
}

struct ModeCase {
    const char* name;
    std::string members; // the names reply before the change
    std::string change;  // mode and target
    Entries after;
    std::string text; // with the "Mode" option on
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class ModeChanges : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeChanges, MoveTheMemberBetweenOperatorVoicedAndPlain) {
    const ModeCase& c = GetParam();
    EngineRig rig;
    rig.state.show.mode = true;
    rig.connect();
    rig.receive(names("#x", c.members));
    rig.receive(":kim!k@h MODE #x " + c.change + "\r\n");
    EXPECT_EQ(listOf(rig, "#x"), c.after);
    EXPECT_EQ(textOf(rig, "#x"), (std::vector<Item>{run(c.text + "\r\n", look(Grey128))}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Membership, ModeChanges, testing::Values(
    ModeCase{"OpPlain", "lee max", "+o max", {{"lee", 1}, {" max", 2}}, "max MODE is now : +o"},
    ModeCase{"OpVoiced", "+max", "+o max", {{" max", 2}}, "max MODE is now : +o"},
    ModeCase{"OpUnlisted", "lee", "+o max", {{"lee", 1}, {" max", 2}}, "max MODE is now : +o"},
    ModeCase{"DeopOperator", "@max lee", "-o max", {{"lee", 1}, {"max", 1}}, "max MODE is now : -o"},
    ModeCase{"DeopVoicedKeepsVoice", "+max", "-o max", {{"max", 3}}, "max MODE is now : -o"},
    ModeCase{"VoicePlain", "max", "+v max", {{"max", 3}}, "max MODE is now : +v"},
    ModeCase{"VoiceOperatorStaysOperator", "@max", "+v max", {{" max", 2}}, "max MODE is now : +v"},
    ModeCase{"DevoiceVoiced", "+max", "-v max", {{"max", 1}}, "max MODE is now : -v"},
    ModeCase{"DevoiceOperatorStaysOperator", "@max", "-v max", {{" max", 2}}, "max MODE is now : -v"},
    ModeCase{"BanMaskShowsTheSetter", "max", "+b *!*@h", {{"max", 1}}, "kim MODE is now : +b"},
    ModeCase{"OtherModeLeavesTheList", "max", "+l 10", {{"max", 1}}, "10 MODE is now : +l"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Membership, ChannelModeWithoutTargetIsNotHandled) {
    EngineRig rig;
    rig.state.show.mode = true;
    rig.connect();
    rig.receive(names("#x", "max"));
    rig.receive(":kim!k@h MODE #x +m\r\n");
    EXPECT_TRUE(textOf(rig, "#x").empty());
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{"max", 1}}));
}

TEST(Membership, NickChangeFollowsTheMemberInEveryChannelKeepingItsStatus) {
    EngineRig rig;
    rig.status.setNicko("kim");
    rig.connect();
    rig.receive(names("#x", "@kim +max lee") + names("#y", "max ann"));
    rig.receive(":max!m@h NICK :joe\r\n");
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" kim", 2}, {"lee", 1}, {"joe", 3}}));
    EXPECT_EQ(listOf(rig, "#y"), (Entries{{"ann", 1}, {"joe", 1}}));
    EXPECT_EQ(rig.view.items(), (std::vector<Item>{run("MAX has changed his/her nick to joe\n",
                                                       look(platform::colors::Red))}));
    EXPECT_EQ(rig.status.nicko(), "kim");

    // One's own change, as an operator, and in the form without a colon before the new nick.
    rig.receive(":kim!k@h NICK kimmy\r\n");
    EXPECT_EQ(rig.status.nicko(), "kimmy");
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{"lee", 1}, {"joe", 3}, {" kimmy", 2}}));
    EXPECT_EQ(rig.view.plainText(), "MAX has changed his/her nick to joe\n"
                                    "KIM has changed his/her nick to kimmy\n");
    for (const char* channel : {"#x", "#y"})
        EXPECT_TRUE(textOf(rig, channel).empty()) << channel;

    // A user connected over IPv6 has colons in the host part of the prefix.
    rig.receive(":lee!l@2001:db8::1 NICK :ray\r\n");
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{"joe", 3}, {" kimmy", 2}, {"ray", 1}}));
}

// Each "Show" option decides only whether its text is written; the list changes either way.
struct ShowCase {
    const char* name;
    bool settings::ShowOptions::*option;
    std::string line;
    bool inStatusWindow;     // where the text goes
    std::vector<Item> shown; // with the option on
    Entries after;           // from @kim +lee max on #x
};

void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowOptions : public testing::TestWithParam<std::tuple<ShowCase, bool>> {};

TEST_P(ShowOptions, DecideTheTextButNotTheList) {
    const auto& [c, on] = GetParam();
    EngineRig rig;
    rig.state.show = {false, false, false, false, false};
    rig.state.show.*c.option = on;
    rig.connect();
    rig.receive(names("#x", "@kim +lee max"));
    rig.receive(c.line);
    platform::RichTextView& status = rig.view;
    platform::RichTextView& channel = rig.channel("#x")->conversation();
    EXPECT_EQ(itemsOf(c.inStatusWindow ? status : channel), on ? c.shown : std::vector<Item>{});
    EXPECT_TRUE(itemsOf(c.inStatusWindow ? channel : status).empty());
    EXPECT_EQ(listOf(rig, "#x"), c.after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Membership, ShowOptions, testing::Combine(testing::Values(
    ShowCase{"Join", &settings::ShowOptions::join, ":joe!j@h JOIN :#x\r\n", false,
             {run("joe has joined #x\r\n", look(Grey112))},
             {{" kim", 2}, {"lee", 3}, {"max", 1}, {"joe", 1}}},
    ShowCase{"Leave", &settings::ShowOptions::leave, ":max!m@h PART #x :later\r\n", false,
             {run("max has left #x\r\n", look(Grey128))}, {{" kim", 2}, {"lee", 3}}},
    ShowCase{"Kick", &settings::ShowOptions::kick, ":kim!k@h KICK #x lee :bye\r\n", false,
             {run("lee was kicked by kim (:bye)", look(Grey128)), lineEnd()},
             {{" kim", 2}, {"max", 1}}},
    ShowCase{"Mode", &settings::ShowOptions::mode, ":kim!k@h MODE #x +o max\r\n", false,
             {run("max MODE is now : +o\r\n", look(Grey128))},
             {{" kim", 2}, {"lee", 3}, {" max", 2}}},
    ShowCase{"NickChange", &settings::ShowOptions::nickChange, ":max!m@h NICK :joe\r\n", true,
             {run("MAX has changed his/her nick to joe\n", look(platform::colors::Red))},
             {{" kim", 2}, {"lee", 3}, {"joe", 1}}}),
    testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "On" : "Off");
    });
// clang-format on

} // namespace
