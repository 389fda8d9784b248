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

Entries listOf(EngineRig& rig, const std::string& channel) {
    return entriesOf(rig.channel(channel)->nickList());
}
std::string headerOf(EngineRig& rig, const std::string& channel) {
    return rig.channel(channel)->nickList().header();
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
    EXPECT_EQ(headerOf(rig, "#x"), "Users: 3");
    EXPECT_TRUE(textOf(rig, "#x").empty());
    EXPECT_TRUE(rig.view.items().empty());

    // The same reply again (a /names) adds no one twice.
    rig.receive(names("#x", "@kim +lee max"));
    EXPECT_EQ(listOf(rig, "#x"), listed);
    EXPECT_EQ(headerOf(rig, "#x"), "Users: 3");

    // A long channel is named in several replies; the header counts them all. A server that
    // names every status of a member puts the highest first.
    rig.receive(names("#x", "joe  @+ann +MAX\r"));
    EXPECT_EQ(listOf(rig, "#x"),
              (Entries{{" kim", 2}, {"lee", 3}, {"MAX", 3}, {"joe", 1}, {" ann", 2}}));
    EXPECT_EQ(headerOf(rig, "#x"), "Users: 5");

    // Ann keeps her voice when she loses operator.
    rig.receive(":srv MODE #x -o ann\r\n");
    EXPECT_EQ(listOf(rig, "#x").back(), (Entry{"ann", 3}));
}

TEST(Membership, MembersAreShownOperatorsFirstThenVoicedThenTheRestByNameWhateverTheirCase) {
    EngineRig rig;
    rig.connect();
    rig.receive(names("#x", "zed +Bob amy @Yan +al Carl @ben"));
    const auto shown = [&] {
        return static_cast<platform::MemoryListView&>(rig.channel("#x")->nickList()).shownEntries();
    };
    EXPECT_EQ(
        shown(),
        (Entries{
            {" ben", 2}, {" Yan", 2}, {"al", 3}, {"Bob", 3}, {"amy", 1}, {"Carl", 1}, {"zed", 1}}));
    // The order holds through mode changes, nick changes and joins.
    rig.receive(":ben!b@h MODE #x -o+v ben Carl\r\n:zed!z@h NICK :Abe\r\n:dan!d@h JOIN #x\r\n");
    EXPECT_EQ(shown(), (Entries{{" Yan", 2},
                                {"al", 3},
                                {"Bob", 3},
                                {"Carl", 3},
                                {"Abe", 1},
                                {"amy", 1},
                                {"ben", 1},
                                {"dan", 1}}));
}

TEST(Membership, HigherRanksAreListedAsOperatorsAndLeaveLikeThem) {
    EngineRig rig;
    rig.connect();
    rig.receive(names("#x", "~own &adm %half max"));
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" own", 2}, {" adm", 2}, {" half", 2}, {"max", 1}}));
    rig.receive(":own!o@h PART #x\r\n:adm!a@h QUIT :bye\r\n:half!h@h NICK :halfer\r\n");
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" halfer", 2}, {"max", 1}}));
    EXPECT_EQ(headerOf(rig, "#x"), "Users: 2");
}

TEST(Membership, StatusesAndModesAreReadAsTheServerAnnouncesThem) {
    EngineRig rig;
    rig.state.show.mode = true;
    rig.connect();
    rig.receive(":srv 005 kim CHANTYPES=# PREFIX=(Yov)!@+ CHANMODES=beIq,k,jl,imnst "
                ":are supported by this server\r\n");
    rig.receive(names("#x", "!boss @kim max lee"));
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" boss", 2}, {" kim", 2}, {"max", 1}, {"lee", 1}}));

    // q is a list mode here (not an owner), j takes a parameter when set only.
    rig.receive(":kim!k@h MODE #x +qv-j+v *!*@spam max lee\r\n");
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" boss", 2}, {" kim", 2}, {"max", 3}, {"lee", 3}}));
    rig.receive(":kim!k@h MODE #x +j-Y 3:5 boss\r\n");
    EXPECT_EQ(listOf(rig, "#x").front(), (Entry{"boss", 1}));
    EXPECT_EQ(rig.channel("#x")->conversation().plainText(),
              "kim MODE is now : +q\r\nmax MODE is now : +v\r\n#x MODE is now : -j\r\n"
              "lee MODE is now : +v\r\n3:5 MODE is now : +j\r\nboss MODE is now : -Y\r\n");
    EXPECT_EQ(headerOf(rig, "#x"), "Users: 4");
}

TEST(Membership, JoinAddsAPlainMemberUnlessListedUnderTheSameNameByIrcRules) {
    EngineRig rig;
    rig.connect();
    rig.receive(names("#x", "@max +lee [ann]"));
    rig.receive(":MAX!m@h JOIN :#x\r\n:lee!l@h JOIN :#x\r\n:{ANN}!a@h JOIN :#x\r\n"
                ":joe!j@h JOIN :#x\r\n:jo!j@h JOIN :#x\r\n");
    EXPECT_EQ(listOf(rig, "#x"),
              (Entries{{" max", 2}, {"lee", 3}, {"[ann]", 1}, {"joe", 1}, {"jo", 1}}));
    EXPECT_EQ(headerOf(rig, "#x"), "Users: 5");
    EXPECT_EQ(textOf(rig, "#x")[3], run("joe has joined #x\r\n", look(Grey112)));
}

int focusesOf(EngineRig& rig, const std::string& channel) {
    return static_cast<platform::MemoryInputLine&>(rig.channel(channel)->input()).focused();
}

TEST(Membership, OwnJoinOpensTheChannelWindowWithTheKeyboard) {
    EngineRig rig;
    rig.connection.setNicko("kim");
    rig.connect();
    rig.receive(":kim!k@h JOIN :#x\r\n");
    ASSERT_NE(rig.channel("#x"), nullptr);
    EXPECT_EQ(rig.channel("#x")->frame().caption(), "Public Chat: #x");
    EXPECT_EQ(textOf(rig, "#x"), (std::vector<Item>{run("kim has joined #x\r\n", look(Grey112))}));
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{"kim", 1}}));
    EXPECT_EQ(headerOf(rig, "#x"), "Users: 1");
    EXPECT_EQ(focusesOf(rig, "#x"), 1);

    // Someone else's join, and the user's own into a window still open, leave the keyboard
    // where it is.
    rig.receive(":max!m@h JOIN :#x\r\n:kim!k@h PART #x\r\n:kim!k@h JOIN :#x\r\n");
    EXPECT_EQ(focusesOf(rig, "#x"), 1);

    // Without the "Join" option the window opens all the same, silently.
    rig.state.show.join = false;
    rig.receive(":kim!k@h JOIN :#y\r\n");
    ASSERT_NE(rig.channel("#y"), nullptr);
    EXPECT_TRUE(textOf(rig, "#y").empty());
    EXPECT_EQ(listOf(rig, "#y"), (Entries{{"kim", 1}}));
    EXPECT_EQ(focusesOf(rig, "#y"), 1);
}

TEST(Membership, PartRemovesTheMemberWhateverItsStatusAndLetterCase) {
    EngineRig rig;
    rig.state.show.leave = true;
    rig.connect();
    rig.receive(names("#x", "@kim max @joe maxi"));
    rig.receive(":MAX!m@h PART #x :bye\r\n:joe!j@h PART #x\r\n");
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" kim", 2}, {"maxi", 1}}));
    EXPECT_EQ(headerOf(rig, "#x"), "Users: 2");
    EXPECT_EQ(textOf(rig, "#x"), (std::vector<Item>{run("MAX has left #x\r\n", look(Grey128)),
                                                    run("joe has left #x\r\n", look(Grey128))}));

    // The last member of a list.
    rig.receive(names("#y", "ann"));
    rig.receive(":ann!a@h PART #y\r\n");
    EXPECT_TRUE(listOf(rig, "#y").empty());
    EXPECT_EQ(headerOf(rig, "#y"), "Users: 0");
}

TEST(Membership, OwnPartLeavesTheChannelAndOwnJoinComesBackAfresh) {
    EngineRig rig;
    rig.connection.setNicko("kim");
    rig.state.show.leave = true;
    rig.connect();
    rig.receive(":kim!k@h JOIN :#parlox\r\n" + names("#parlox", "@kim max"));
    conversation::ChannelWindow& window = *rig.channel("#parlox");
    window.frame().setClosable(false); // the product channel's window, as the program opens it

    rig.receive(":Kim!k@h PART #parlox\r\n");
    EXPECT_EQ(rig.view.plainText(), "Kim has left #parlox\r\n");
    const Item youLeft = run("You have left #parlox\r\n", look(Grey128));
    EXPECT_EQ(textOf(rig, "#parlox").back(), youLeft);
    EXPECT_FALSE(window.inChannel());
    EXPECT_TRUE(window.frame().closable());
    EXPECT_TRUE(listOf(rig, "#parlox").empty());
    EXPECT_EQ(headerOf(rig, "#parlox"), "Users: 0");
    // Closing the window now sends no PART.
    window.closed();
    EXPECT_EQ(rig.socket().sent(), "");

    rig.receive(":kim!k@h JOIN :#parlox\r\n" + names("#parlox", "@max kim"));
    EXPECT_TRUE(window.inChannel());
    EXPECT_EQ(listOf(rig, "#parlox"), (Entries{{"kim", 1}, {" max", 2}}));

    // Without the "Leave" option the window still says so; the status window does not.
    rig.state.show.leave = false;
    rig.receive(":kim!k@h PART #parlox :bye\r\n");
    EXPECT_EQ(textOf(rig, "#parlox").back(), youLeft);
    EXPECT_EQ(rig.view.plainText(), "Kim has left #parlox\r\n");
    EXPECT_FALSE(window.inChannel());
}

TEST(Membership, QuitLeavesEveryChannelAndIsToldWithItsMessageInTheStatusWindow) {
    EngineRig rig;
    rig.state.show.leave = true;
    rig.connect();
    rig.receive(names("#x", "max lee") + names("#y", "@max") + names("#z", "lee amy"));
    // A QUIT without a message at all has no parameter.
    rig.receive(
        ":max!m@h QUIT :Quit: \x02gone\x02 for now\r\n:LEE!l@h QUIT :\r\n:amy!a@h QUIT\r\n");
    EXPECT_TRUE(listOf(rig, "#x").empty());
    EXPECT_TRUE(listOf(rig, "#y").empty());
    EXPECT_TRUE(listOf(rig, "#z").empty());
    EXPECT_EQ(headerOf(rig, "#x"), "Users: 0");
    EXPECT_EQ(rig.view.plainText(), "max has left with quit message (Quit: gone for now)\r\n"
                                    "max has left with quit message (Quit: gone for now)\r\n"
                                    "LEE has left with quit message\r\n"
                                    "LEE has left with quit message\r\n"
                                    "amy has left with quit message\r\n");
    // Each channel the member was in tells it too. The message is shown without its formatting.
    const Item maxQuit = run("max has quit (Quit: gone for now)\r\n", look(Grey128));
    const Item leeQuit = run("LEE has quit\r\n", look(Grey128));
    EXPECT_EQ(textOf(rig, "#x"), (std::vector<Item>{maxQuit, leeQuit}));
    EXPECT_EQ(textOf(rig, "#y"), (std::vector<Item>{maxQuit}));
    EXPECT_EQ(textOf(rig, "#z"),
              (std::vector<Item>{leeQuit, run("amy has quit\r\n", look(Grey128))}));
}

TEST(Membership, TopicChangeIsToldInTheChannelWithTheTopicsFormatting) {
    EngineRig rig;
    rig.connect();
    rig.receive(names("#x", "amy"));
    // Digits at the start of the topic stay text, not a colour number.
    rig.receive(":amy!a@h TOPIC #x :12 \x02"
                "angry\x02 men\r\n");
    EXPECT_EQ(
        textOf(rig, "#x"),
        (std::vector<Item>{run("amy changes topic to: ", look(Grey128)), run("12 "),
                           run("angry", look(std::nullopt, 12, true)), run(" men"), lineEnd()}));
    // The status window shows it as it shows any other line.
    EXPECT_EQ(rig.view.plainText(), "12 angry men\r\n");
    // A topic line without the topic changes nothing.
    rig.receive(":amy!a@h TOPIC #x\r\n");
    EXPECT_EQ(textOf(rig, "#x").size(), 5u);
}

TEST(Membership, TheTopicLineShowsTheTopicToldAfterTheJoinAndEveryChange) {
    EngineRig rig;
    rig.connection.setNicko("kim");
    rig.connect();
    rig.receive(":kim!k@h JOIN :#a\r\n:srv 332 kim #a :Hello \x02world\r\n");
    conversation::ChannelWindow& window = *rig.channel("#a");
    const auto& line = static_cast<platform::MemoryTextLine&>(window.topicLine());
    platform::TextStyle bold;
    bold.bold = true;
    EXPECT_EQ(line.runs(), (std::vector<platform::TextRun>{{"Hello ", {}}, {"world", bold}}));
    EXPECT_EQ(window.topic(), "Hello \x02world");

    // A change; a picture's shorthand stays text, in the style around it.
    rig.receive(":amy!a@h TOPIC #a :\x02see www.example.org :)\r\n");
    EXPECT_EQ(line.runs(), (std::vector<platform::TextRun>{{"see www.example.org :)", bold}}));
    // Another channel's topic is its own.
    rig.receive(":srv 332 kim #b :elsewhere\r\n");
    EXPECT_EQ(line.text(), "see www.example.org :)");

    // Removed by a change, or told as none.
    rig.receive(":amy!a@h TOPIC #a :\r\n");
    EXPECT_TRUE(line.runs().empty());
    rig.receive(":amy!a@h TOPIC #a :back\r\n:srv 331 kim #a :No topic is set\r\n");
    EXPECT_TRUE(line.runs().empty());

    // Kept while out of the channel; a join again forgets it until the server tells it anew.
    rig.receive(":amy!a@h TOPIC #a :old\r\n:kim!k@h PART #a\r\n");
    EXPECT_EQ(line.text(), "old");
    rig.receive(":kim!k@h JOIN :#a\r\n");
    EXPECT_TRUE(line.runs().empty());
    EXPECT_EQ(window.topic(), "");
}

TEST(Membership, KickIsToldWithTheWholeReasonAndTheVictimLeavesTheList) {
    EngineRig rig;
    rig.connection.setNicko("amy");
    rig.connect();
    rig.receive(names("#x", "@kim max lee amy"));
    rig.receive(":kim!k@h KICK #x MAX :bye now, max\r\n");
    EXPECT_EQ(
        textOf(rig, "#x"),
        (std::vector<Item>{run("MAX was kicked by kim (bye now, max)", look(Grey128)), lineEnd()}));
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" kim", 2}, {"lee", 1}, {"amy", 1}}));
    EXPECT_EQ(headerOf(rig, "#x"), "Users: 3");

    // A kick without a reason is a kick all the same.
    rig.receive(":kim!k@h KICK #x lee\r\n");
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" kim", 2}, {"amy", 1}}));
    EXPECT_EQ(itemsOf(rig.channel("#x")->conversation())[2],
              run("lee was kicked by kim", look(Grey128)));
}

TEST(Membership, BeingKickedIsToldPlainlyAndLeavesTheChannel) {
    EngineRig rig;
    rig.connection.setNicko("kim");
    rig.state.show.kick = false; // the user's own kick is told all the same
    rig.connect();
    rig.receive(names("#x", "@amy kim"));
    rig.receive(":amy!a@h KICK #x KIM :you\r\n");
    EXPECT_EQ(textOf(rig, "#x"),
              (std::vector<Item>{run("You were kicked from this channel by amy (you)",
                                     look(platform::colors::Red)),
                                 lineEnd()}));
    EXPECT_FALSE(rig.channel("#x")->inChannel());
    EXPECT_TRUE(listOf(rig, "#x").empty());
}

struct ModeCase {
    const char* name;
    std::string members; // the names reply before the change
    std::string change;  // what follows the channel in the MODE line
    Entries after;
    std::string text; // with the "Mode" option on
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class ModeChanges : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeChanges, ShowWhatEachMemberHolds) {
    const ModeCase& c = GetParam();
    EngineRig rig;
    rig.state.show.mode = true;
    rig.connect();
    rig.receive(names("#x", c.members));
    rig.receive(":kim!k@h MODE #x " + c.change + "\r\n");
    EXPECT_EQ(listOf(rig, "#x"), c.after);
    EXPECT_EQ(rig.channel("#x")->conversation().plainText(), c.text);
    for (const Item& item : textOf(rig, "#x"))
        EXPECT_EQ(item.style.foreground, Grey128);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Membership, ModeChanges, testing::Values(
    ModeCase{"OpPlain", "lee max", "+o max", {{"lee", 1}, {" max", 2}}, "max MODE is now : +o\r\n"},
    ModeCase{"OpVoiced", "+max", "+o max", {{" max", 2}}, "max MODE is now : +o\r\n"},
    ModeCase{"OpUnlisted", "lee", "+o max", {{"lee", 1}, {" max", 2}}, "max MODE is now : +o\r\n"},
    ModeCase{"OpInOtherLetterCase", "max", "+o :MAX", {{" max", 2}}, "MAX MODE is now : +o\r\n"},
    ModeCase{"DeopOperator", "@max lee", "-o max", {{"max", 1}, {"lee", 1}}, "max MODE is now : -o\r\n"},
    ModeCase{"DeopKeepsVoice", "@+max", "-o max", {{"max", 3}}, "max MODE is now : -o\r\n"},
    ModeCase{"VoiceOpThenDeopKeepsVoice", "max", "+vo-o max max max", {{"max", 3}},
             "max MODE is now : +v\r\nmax MODE is now : +o\r\nmax MODE is now : -o\r\n"},
    ModeCase{"DeopAndDevoiceTogether", "+@kim", "-ov kim kim", {{"kim", 1}},
             "kim MODE is now : -o\r\nkim MODE is now : -v\r\n"},
    ModeCase{"VoiceTwoMembers", "amy kim", "+vv amy kim", {{"amy", 3}, {"kim", 3}},
             "amy MODE is now : +v\r\nkim MODE is now : +v\r\n"},
    ModeCase{"VoiceOperatorStaysOperator", "@max", "+v max", {{" max", 2}}, "max MODE is now : +v\r\n"},
    ModeCase{"DevoiceVoiced", "+max", "-v max", {{"max", 1}}, "max MODE is now : -v\r\n"},
    ModeCase{"DevoiceOperatorStaysOperator", "@max", "-v max", {{" max", 2}}, "max MODE is now : -v\r\n"},
    ModeCase{"BanMaskShowsTheSetter", "max", "+b *!*@h", {{"max", 1}}, "kim MODE is now : +b\r\n"},
    ModeCase{"BanTakesItsMaskBeforeTheOp", "max", "+bo *!*@h max", {{" max", 2}},
             "kim MODE is now : +b\r\nmax MODE is now : +o\r\n"},
    ModeCase{"KeyTakesAParameterBothWays", "max", "-k+v secret max", {{"max", 3}},
             "secret MODE is now : -k\r\nmax MODE is now : +v\r\n"},
    ModeCase{"LimitTakesAParameterOnlyWhenSet", "max lee", "+l-l+v 10 max", {{"max", 3}, {"lee", 1}},
             "10 MODE is now : +l\r\n#x MODE is now : -l\r\nmax MODE is now : +v\r\n"},
    ModeCase{"ChannelFlagsAreNamedByTheChannel", "max", "+mn", {{"max", 1}},
             "#x MODE is now : +m\r\n#x MODE is now : +n\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Membership, NickChangeFollowsTheMemberInEveryChannelKeepingItsPlaceAndStatus) {
    EngineRig rig;
    rig.connection.setNicko("kim");
    rig.connect();
    rig.receive(names("#x", "@kim +max lee") + names("#y", "max ann"));
    rig.receive(":MAX!m@h NICK :joe\r\n");
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" kim", 2}, {"joe", 3}, {"lee", 1}}));
    EXPECT_EQ(listOf(rig, "#y"), (Entries{{"joe", 1}, {"ann", 1}}));
    EXPECT_EQ(rig.view.items(), (std::vector<Item>{run("MAX has changed his/her nick to joe\n",
                                                       look(platform::colors::Red))}));
    EXPECT_EQ(rig.connection.nicko(), "kim");

    // The user's own change, as an operator, and in the form without a colon before the new
    // nick.
    rig.receive(":KIM!k@h NICK kimmy\r\n");
    EXPECT_EQ(rig.connection.nicko(), "kimmy");
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" kimmy", 2}, {"joe", 3}, {"lee", 1}}));
    EXPECT_EQ(rig.view.plainText(), "MAX has changed his/her nick to joe\n"
                                    "KIM has changed his/her nick to kimmy\n");
    // Each channel the member is in tells it too.
    EXPECT_EQ(textOf(rig, "#x"),
              (std::vector<Item>{run("MAX is now known as joe\r\n", look(Grey128)),
                                 run("KIM is now known as kimmy\r\n", look(Grey128))}));
    EXPECT_EQ(textOf(rig, "#y"),
              (std::vector<Item>{run("MAX is now known as joe\r\n", look(Grey128))}));

    // A user connected over IPv6 has colons in the host part of the prefix; a change of letter
    // case alone keeps the member.
    rig.receive(":lee!l@2001:db8::1 NICK :ray\r\n:joe!j@h NICK :Joe\r\n");
    EXPECT_EQ(listOf(rig, "#x"), (Entries{{" kimmy", 2}, {"Joe", 3}, {"ray", 1}}));
    EXPECT_EQ(headerOf(rig, "#x"), "Users: 3");
}

// Each "Show" option decides only whether its text is written; the list changes either way.
struct ShowCase {
    const char* name;
    bool state::ShowOptions::*option;
    std::string line;
    std::vector<Item> channel; // the channel window's text with the option on
    std::vector<Item> status;  // the status window's text with the option on
    Entries after;             // from @kim +lee max on #x
    bool statusAlways = false; // the status window's text is shown with the option off too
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
    EXPECT_EQ(itemsOf(rig.channel("#x")->conversation()), on ? c.channel : std::vector<Item>{});
    EXPECT_EQ(itemsOf(rig.view), on || c.statusAlways ? c.status : std::vector<Item>{});
    EXPECT_EQ(listOf(rig, "#x"), c.after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Membership, ShowOptions, testing::Combine(testing::Values(
    ShowCase{"Join", &state::ShowOptions::join, ":joe!j@h JOIN :#x\r\n",
             {run("joe has joined #x\r\n", look(Grey112))}, {},
             {{" kim", 2}, {"lee", 3}, {"max", 1}, {"joe", 1}}},
    ShowCase{"Leave", &state::ShowOptions::leave, ":max!m@h PART #x :later\r\n",
             {run("max has left #x\r\n", look(Grey128))}, {}, {{" kim", 2}, {"lee", 3}}},
    ShowCase{"Quit", &state::ShowOptions::leave, ":max!m@h QUIT :Ping timeout\r\n",
             {run("max has quit (Ping timeout)\r\n", look(Grey128))},
             {run("max has left with quit message (Ping timeout)\r\n", look(std::nullopt, 0))},
             {{" kim", 2}, {"lee", 3}},
             true},
    ShowCase{"Kick", &state::ShowOptions::kick, ":kim!k@h KICK #x lee :bye\r\n",
             {run("lee was kicked by kim (bye)", look(Grey128)), lineEnd()}, {},
             {{" kim", 2}, {"max", 1}}},
    ShowCase{"Mode", &state::ShowOptions::mode, ":kim!k@h MODE #x +o max\r\n",
             {run("max MODE is now : +o\r\n", look(Grey128))}, {},
             {{" kim", 2}, {"lee", 3}, {" max", 2}}},
    ShowCase{"NickChange", &state::ShowOptions::nickChange, ":max!m@h NICK :joe\r\n",
             {run("max is now known as joe\r\n", look(Grey128))},
             {run("MAX has changed his/her nick to joe\n", look(platform::colors::Red))},
             {{" kim", 2}, {"lee", 3}, {"joe", 1}}}),
    testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "On" : "Off");
    });
// clang-format on

} // namespace

namespace {

// A private window follows its correspondent's nick change: found by the new nick, captioned
// and tagged with it, its panel renamed, the change told in it, and what is typed there goes
// to the new nick, never to whoever takes the old one. A change of letter case alone ends too.
TEST(Membership, APrivateWindowFollowsItsCorrespondentsNickChange) {
    parlox::test::EngineRig rig;
    rig.connection.setNicko("kim");
    rig.connect();
    rig.receive(":amy!u@h PRIVMSG kim :hi\r\n");
    parlox::conversation::PrivateWindow* window = rig.directory.findPrivateWindow("amy");
    ASSERT_NE(window, nullptr);

    rig.receive(":amy!u@h NICK :amy_away\r\n:amy_away!u@h NICK :AMY_away\r\n");
    EXPECT_EQ(rig.directory.findPrivateWindow("amy"), nullptr);
    EXPECT_EQ(rig.directory.findPrivateWindow("amy_away"), window);
    EXPECT_EQ(window->frame().caption(), "AMY_away");
    EXPECT_EQ(window->frame().tag(), "AMY_away");
    EXPECT_GT(rig.panels.findPanel("AMY_away"), 0);
    EXPECT_EQ(rig.panels.findPanel("amy"), 0);
    EXPECT_NE(window->view()->plainText().find("amy is now known as amy_away"), std::string::npos);

    rig.socket().clearSent();
    window->input().setText("see you");
    window->enter();
    EXPECT_EQ(rig.socket().sent(), "PRIVMSG AMY_away :see you\r\n");
}

} // namespace
