// What people say, from the server line to the runs in their channel or private window.
#include "StatusRig.h"
#include "ViewItems.h"

#include "conversation/NickColours.h"

#include <gtest/gtest.h>

using namespace parlox;
using namespace parlox::test;

namespace {

// The nick prefix most cases below expect before kim's text when nicks are shown in blue; a
// channel line puts a space after the closing bracket.
const Item BluePrefix = run("<kim> ", look(platform::colors::Blue));

// The style the reverse code produces: look's defaults with no foreground colour, and only the
// reverse flag added.
platform::TextStyle reversed() {
    platform::TextStyle style = look(std::nullopt);
    style.reverse = true;
    return style;
}

// Builds one raw line ending in CR LF, as the server would send it; a channel target puts the text
// in that channel's window, and any other target opens a private window named after kim.
std::string fromKim(const std::string& target, const std::string& text) {
    return ":kim!k@h PRIVMSG " + target + " :" + text + "\r\n";
}

// One table case: the text kim sends to #x, whether the word filter is on, and the exact items
// expected in #x's conversation, in order.
struct ChannelMessageCase {
    const char* name;
    std::string text;
    bool filterWords;
    std::vector<Item> written; // into #x's window
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ChannelMessageCase& c, std::ostream* os) {
    *os << c.name;
}

class ChannelMessages : public testing::TestWithParam<ChannelMessageCase> {};

// Each case uses a fresh rig with the filter set in its state before connecting, delivers a single
// line, and requires that it lands only in #x's conversation.
TEST_P(ChannelMessages, AreWrittenIntoTheChannelWindow) {
    const ChannelMessageCase& c = GetParam();
    EngineRig rig;
    rig.state.filter.filterWords = c.filterWords;
    rig.connect();
    rig.receive(fromKim("#x", c.text));
    // ASSERT ends the case here if no window was made for #x, so the lines below never use a null
    // pointer.
    ASSERT_NE(rig.channel("#x"), nullptr);
    EXPECT_EQ(itemsOf(rig.channel("#x")->conversation()), c.written);
    EXPECT_TRUE(entriesOf(rig.channel("#x")->nickList()).empty()) << "a message lists no one";
    // The status window's view stays empty: a channel message is not echoed there.
    EXPECT_TRUE(rig.view.items().empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Delivery, ChannelMessages, testing::Values(
    ChannelMessageCase{"PlainTextInBlackAfterABlueNick", "hello", false,
                       {BluePrefix, run("hello\r\n", look(platform::colors::Black))}},
    ChannelMessageCase{"BoldCodeIsFormatted", "\x02" "big news", false,
                       {BluePrefix, run("big news", look(std::nullopt, 12, true)), lineEnd()}},
    ChannelMessageCase{"ColourCodeIsFormatted", "plain \x03" "4red", false,
                       {BluePrefix, run("plain "), run("red", look(platform::colors::Red)),
                        lineEnd()}},
    ChannelMessageCase{"UnderlineCodeIsFormatted", "\x1f" "under", false,
                       {BluePrefix, run("under", look(std::nullopt, 12, false, true)), lineEnd()}},
    ChannelMessageCase{"ReverseCodeAloneIsRendered", "\x16" "rev", false,
                       {BluePrefix, run("rev", reversed()), lineEnd()}},
    ChannelMessageCase{"ActionWithoutNickPrefixInPink", "\x01" "ACTION dances with ACTIONS\x01", false,
                       {run("kim-->"), run(" dances with ACTIONS", look(Pink)), lineEnd()}},
    ChannelMessageCase{"ActionInSmallLettersIsAMessageWithoutItsMarks", "\x01" "action waves\x01", false,
                       {BluePrefix, run("action waves"), lineEnd()}},
    ChannelMessageCase{"WordFilterOn", "you DICKHEAD", true,
                       {BluePrefix, run("you *Filtered*HEAD\r\n", look(platform::colors::Black))}},
    ChannelMessageCase{"WordFilterOnInAnAction", "\x01" "ACTION kicks the dick\x01", true,
                       {run("kim-->"), run(" kicks the *Filtered*", look(Pink)), lineEnd()}},
    ChannelMessageCase{"WordFilterOff", "you DICKHEAD", false,
                       {BluePrefix, run("you DICKHEAD\r\n", look(platform::colors::Black))}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The channel is the message's target, whatever its prefix; a channel named in the text is
// only text.
TEST(Delivery, MessageOnAnAmpersandChannelGoesToThatChannel) {
    EngineRig rig;
    rig.connect();
    // The text names #help, yet only the target &local gets a window.
    rig.receive(fromKim("&local", "see #help now"));
    EXPECT_EQ(rig.channel("#help"), nullptr);
    ASSERT_NE(rig.channel("&local"), nullptr);
    EXPECT_EQ(
        itemsOf(rig.channel("&local")->conversation()),
        (std::vector<Item>{BluePrefix, run("see #help now\r\n", look(platform::colors::Black))}));
    // A connected rig holds three windows before any message (the ignore test below counts 3), so
    // 4 means exactly one window was added.
    EXPECT_EQ(rig.directory.count(), 4u);
    EXPECT_TRUE(rig.view.items().empty());
}

TEST(Delivery, PrivateMessageOpensAWindowOnceThenFlashesItAndShowsItAgain) {
    EngineRig rig;
    rig.connect();
    // The target "lee" is not a channel, so the window is looked up and made under the sender's
    // nick, kim.
    rig.receive(fromKim("lee", "hi"));
    auto* kim = rig.directory.findPrivateWindow("kim");
    ASSERT_NE(kim, nullptr);
    EXPECT_TRUE(kim->frame().visible());
    // Unlike a channel line, the private prefix has no space after the bracket and no colour, and
    // the plain text is followed by a separate line end.
    EXPECT_EQ(itemsOf(kim->conversation()), (std::vector<Item>{run("<kim>hi"), lineEnd()}));

    // The next message finds the window, even hidden.
    EXPECT_TRUE(kim->flashing());
    // The user attending stops the flashing, so the second message can be seen to start it again.
    kim->userAttends();
    EXPECT_FALSE(kim->flashing());
    // Hidden but not closed, so the directory must still find this same window.
    kim->frame().hide();
    rig.receive(fromKim("lee", "\x02"
                               "again"));
    // The same pointer and a count still at 4 show that the second message opened no new window
    // for kim.
    EXPECT_EQ(rig.directory.findPrivateWindow("kim"), kim);
    EXPECT_EQ(rig.directory.count(), 4u);
    EXPECT_TRUE(kim->frame().visible());
    EXPECT_TRUE(kim->flashing());
    // The second message's items come after the first's: a prefix, the bold run at size 12 with
    // the bold code removed, and its own line end.
    EXPECT_EQ(itemsOf(kim->conversation()),
              (std::vector<Item>{run("<kim>hi"), lineEnd(), run("<kim>"),
                                 run("again", look(std::nullopt, 12, true)), lineEnd()}));
}

TEST(Delivery, IgnoredNickAndEmptyPrivateMessagesOpenNothing) {
    EngineRig rig;
    // Set in the state before connecting, as the other settings in these tests are.
    rig.state.ignorenick = "kim";
    rig.connect();
    // kim is ignored and max's text is empty, so neither line opens a window and the count stays
    // at three.
    rig.receive(fromKim("lee", "let me in"));
    rig.receive(":max!m@h PRIVMSG lee :\r\n");
    EXPECT_EQ(rig.directory.count(), 3u);

    // Ignoring compares the whole nick exactly.
    rig.receive(":Kim!k@h PRIVMSG lee :hi\r\n");
    // "Kim" differs from the ignored "kim" only in letter case, and it gets a window of its own.
    EXPECT_NE(rig.directory.findPrivateWindow("Kim"), nullptr);
}

// Without the blue nick the prefix continues in the colour the window's text ends in.
TEST(Delivery, NickPrefixTakesTheColourAtTheEndWhenBlueNickIsOff) {
    EngineRig rig;
    rig.state.fonts.nickBlue = false;
    rig.connect();
    rig.receive(":kim!k@h JOIN :#x\r\n"); // grey 112
    rig.receive(fromKim("#x", "hello"));  // prefix grey, text black
    rig.receive(fromKim("#x", "\x02"
                              "bold"));  // prefix black, formatted
    rig.receive(fromKim("#x", "again")); // prefix in the default colour

    // Gathers the foreground of each "<kim> " prefix in order, one per message; the join line adds
    // no prefix.
    std::vector<std::optional<platform::Rgb>> prefixColours;
    for (const Item& item : itemsOf(rig.channel("#x")->conversation()))
        if (item.text == "<kim> ")
            prefixColours.push_back(item.style.foreground);
    // Worked through: after the grey join line the prefix is grey 112, after the plain black text
    // it is black, and after the bold line it has no colour at all.
    EXPECT_EQ(prefixColours, (std::vector<std::optional<platform::Rgb>>{
                                 Grey112, platform::colors::Black, std::nullopt}));
}

// With nick colours on, each sender's prefix has a colour of its own, the same for the nick in
// any letter case, whatever the blue nick option says.
TEST(Delivery, NickColoursGiveEachSenderItsOwnColour) {
    EngineRig rig;
    rig.state.nickColours = true;
    rig.connect();
    rig.receive(":kim!k@h JOIN :#x\r\n");
    // "lee" and "LEE" must share one colour; amy's bold line takes the formatted path and must
    // still get amy's colour.
    for (const char* line : {":lee!l@h PRIVMSG #x :one\r\n", ":LEE!l@h PRIVMSG #x :two\r\n",
                             ":amy!a@h PRIVMSG #x :\x02three\r\n"})
        rig.receive(line);
    std::vector<std::optional<platform::Rgb>> colours;
    // Prefixes are recognised by their "<" start and "> " end; the join line adds none, hence
    // exactly three.
    for (const Item& item : itemsOf(rig.channel("#x")->conversation()))
        if (item.text.starts_with("<") && item.text.ends_with("> "))
            colours.push_back(item.style.foreground);
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0], conversation::nickColour("lee"));
    EXPECT_EQ(colours[1], colours[0]);
    EXPECT_EQ(colours[2], conversation::nickColour("amy"));
    EXPECT_NE(conversation::nickColour("lee"), conversation::nickColour("amy"));
}

// Plain writes use the font size setting; rendered lines keep their own size.
TEST(Delivery, PlainWritesUseTheFontSizeSetting) {
    EngineRig rig;
    // The size setting is held as text; "9" applies to the prefix and the plain text alike.
    rig.state.fonts.size = "9";
    rig.connect();
    rig.receive(fromKim("#x", "small"));
    rig.receive(fromKim("#x", "\x02"
                              "bold"));
    // The bold line keeps size 12 in its run, while its prefix is written plainly and so uses the
    // size 9 setting.
    EXPECT_EQ(itemsOf(rig.channel("#x")->conversation()),
              (std::vector<Item>{run("<kim> ", look(platform::colors::Blue, 9)),
                                 run("small\r\n", look(platform::colors::Black, 9)),
                                 run("<kim> ", look(platform::colors::Blue, 9)),
                                 run("bold", look(std::nullopt, 12, true)), lineEnd()}));
}

// A user connected over IPv6 has colons in the host part of the prefix; the message text starts
// at the colon after the prefix.
TEST(Delivery, MessageFromAnIpv6HostKeepsItsText) {
    EngineRig rig;
    rig.connect();
    // The host "2001:db8::1" holds colons before the one that starts the text; the expected run is
    // still "hello", not a piece of the host.
    rig.receive(":kim!k@2001:db8::1 PRIVMSG #x :hello\r\n");
    EXPECT_EQ(itemsOf(rig.channel("#x")->conversation()),
              (std::vector<Item>{BluePrefix, run("hello\r\n", look(platform::colors::Black))}));
}

} // namespace
