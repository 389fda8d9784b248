// What the user types in a channel window: the lines sent, the echo, the history and the keys
// that put formatting codes into the input line.
#include "StatusRig.h"
#include "ViewItems.h"

#include "conversation/Composer.h"
#include "conversation/RichText.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace parlox;
using conversation::ChannelWindow;
using parlox::test::EngineRig;
using parlox::test::Item;
using parlox::test::lineEnd;
using parlox::test::look;
using parlox::test::Pink;
using parlox::test::run;
using platform::InputKey;
using namespace std::string_literals;

namespace {

constexpr platform::Rgb Red{255, 0, 0};
constexpr platform::Rgb Blue{0, 0, 255};
constexpr platform::Rgb Black{0, 0, 0};

struct ChosenColor : conversation::ColorChoice {
    int chosenColor() const override { return color; }
    int color = 1;
};

// A channel window "#x" of the user "kim", typed into as the user would.
struct ComposeRig : EngineRig {
    ComposeRig() {
        connection.setNicko("kim");
        window = directory.channelWindow("#x");
        window->setColorChoice(&color);
    }
    platform::MemoryInputLine& input() {
        return static_cast<platform::MemoryInputLine&>(window->input());
    }
    platform::MemoryRichTextView& shown() {
        return static_cast<platform::MemoryRichTextView&>(window->conversation());
    }
    void enter(const std::string& text) {
        input().setText(text);
        input().press(InputKey::Enter);
    }
    ChannelWindow* window = nullptr;
    ChosenColor color;
};

struct EnterCase {
    const char* name;
    std::string typed;
    int color;
    bool connected;
    std::string sent;
    std::vector<Item> shown;
    bool nickBlue = true;
};

void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

Item nick(std::string text, platform::Rgb colour = Blue) {
    return run(std::move(text), look(colour));
}

class Enter : public testing::TestWithParam<EnterCase> {};

TEST_P(Enter, SendsAndEchoesTheTypedLine) {
    const EnterCase& c = GetParam();
    ComposeRig rig;
    rig.state.fonts.nickBlue = c.nickBlue;
    if (c.connected)
        rig.connect();
    rig.color.color = c.color;
    rig.enter(c.typed);
    EXPECT_EQ(rig.socket().sent(), c.sent);
    EXPECT_EQ(rig.shown().items(), c.shown);
    EXPECT_EQ(rig.input().text(), "") << "the input line is emptied on every Enter";
    EXPECT_EQ(rig.window->history().entries(), std::vector<std::string>{c.typed});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ChannelWindow, Enter, testing::Values(
    EnterCase{"Colour1", "hello", 1, true, "PRIVMSG #x :hello\r\n",
              {nick("<kim> "), run("hello"), lineEnd()}},
    EnterCase{"Colour4", "hi", 4, true, "PRIVMSG #x :\x03" "4 hi\r\n",
              {nick("<kim> "), run(" hi", look(Red)), lineEnd()}},
    EnterCase{"NickInBlackWithoutBlueNicks", "hello", 1, true, "PRIVMSG #x :hello\r\n",
              {nick("<kim> ", Black), run("hello"), lineEnd()}, false},
    EnterCase{"FormattingCodesGoOutAsTyped", "\x02" "bold\x02 not", 1, true,
              "PRIVMSG #x :\x02" "bold\x02 not\r\n",
              {nick("<kim> "), run("bold", look(std::nullopt, 12, true)), run(" not"), lineEnd()}},
    EnterCase{"MeWaves", "/me waves", 1, true, "PRIVMSG #x :\x01" "ACTION waves\x01\r\n",
              {run("kim--->"), run(" waves", look(Pink)), lineEnd()}},
    EnterCase{"UpperCaseMeIsACommand", "/MEwaves", 1, true, "MEwaves\r\n", {}},
    EnterCase{"UpperCaseMeWithABlankIsAnAction", "/ME waves", 1, true, "PRIVMSG #x :\x01" "ACTION waves\x01\r\n",
              {run("kim--->"), run(" waves", look(Pink)), lineEnd()}},
    // Another command that begins with the same letters is a command.
    EnterCase{"Meow", "/meow", 4, true, "meow\r\n", {}},
    EnterCase{"MeLikesMe", "/me likes /ME", 1, true, "PRIVMSG #x :\x01" "ACTION likes /ME\x01\r\n",
              {run("kim--->"), run(" likes /ME", look(Pink)), lineEnd()}},
    EnterCase{"SlashCommand", "/join help", 1, true, "join #help\r\n", {}},
    // Nothing the server would refuse, and no nick left open for the next line to run into.
    EnterCase{"EmptyLine", "", 1, true, "", {}},
    // Each pasted line is a message of its own; a line beginning with a slash is text there.
    EnterCase{"PastedLines", "one\r\n/quit bye\n\ntwo", 1, true,
              "PRIVMSG #x :one\r\nPRIVMSG #x :/quit bye\r\nPRIVMSG #x :two\r\n",
              {nick("<kim> "), run("one"), lineEnd(), nick("<kim> "), run("/quit bye"), lineEnd(),
               nick("<kim> "), run("two"), lineEnd()}},
    EnterCase{"PastedAction", "/me waves\r\nagain", 1, true,
              "PRIVMSG #x :\x01" "ACTION waves again\x01\r\n",
              {run("kim--->"), run(" waves again", look(Pink)), lineEnd()}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ChannelWindowInput, HoldsAtMost1024Characters) {
    ComposeRig rig;
    EXPECT_EQ(rig.input().maxLength(), 1024);
    rig.input().type(std::string(1100, 'a'));
    EXPECT_EQ(rig.input().text().size(), 1024u);
}

// Every line the server got, without CR LF; fails on bytes after the last CR LF.
std::vector<std::string> linesSent(const std::string& sent) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = sent.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(sent.substr(start, end - start));
    EXPECT_EQ(start, sent.size());
    return lines;
}

TEST(ChannelWindowInput, ALineLongerThanAServerTakesGoesOutAsSeveralWholeMessages) {
    ComposeRig rig;
    rig.connect();
    rig.color.color = 4;
    // 1,020 characters, most of them of two bytes, in words of two.
    std::string typed;
    for (int i = 0; i < 340; ++i)
        typed += "éé ";
    rig.enter(typed);
    std::string joined;
    int echoes = 0;
    for (const std::string& line : linesSent(rig.socket().sent())) {
        // With the longest prefix a server puts before it, the line still fits in 512 bytes.
        EXPECT_LE(line.size() + 2 + 1 + 3 + 1 + 10 + 1 + 63 + 1, 512u);
        const std::string start = "PRIVMSG #x :\x03"
                                  "4 ";
        ASSERT_TRUE(line.starts_with(start)) << "each piece keeps the colour";
        std::string piece = line.substr(start.size());
        EXPECT_NE(static_cast<unsigned char>(piece.front()) & 0xC0, 0x80) << "a whole character";
        joined += piece;
    }
    EXPECT_EQ(joined, typed) << "nothing is left out";
    for (const Item& item : rig.shown().items())
        echoes += item.text == "<kim> ";
    EXPECT_GT(echoes, 1);
    EXPECT_EQ(echoes, static_cast<int>(linesSent(rig.socket().sent()).size()));
}

TEST(ChannelWindowInput, UpAndDownWalkTheHistory) {
    ComposeRig rig;
    rig.connect();
    for (const char* line : {"a", "b", "c"})
        rig.enter(line);
    std::vector<std::string> seen;
    for (InputKey key : {InputKey::Up, InputKey::Up, InputKey::Up, InputKey::Up, InputKey::Down,
                         InputKey::Down, InputKey::Down, InputKey::Down}) {
        rig.input().press(key);
        seen.push_back(rig.input().text());
        EXPECT_EQ(rig.input().caret(), rig.input().text().size()) << "the caret is at the end";
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "b", "a", "a", "b", "c", "c", "c"}));
}

TEST(ChannelWindowInput, UpWithoutHistoryShowsTheEmptyFirstEntry) {
    ComposeRig rig;
    rig.input().type("draft");
    rig.input().press(InputKey::Up);
    EXPECT_EQ(rig.input().text(), "");
}

TEST(ChannelWindowInput, ControlKeysPutTheirCodeInPlaceOfTheSelectionAndTheCaretAtTheEnd) {
    ComposeRig rig;
    auto& input = rig.input();
    input.setText("hello");
    input.setCaret(2);
    input.press(InputKey::CtrlB);
    EXPECT_EQ(input.text(), "he\x02llo");
    EXPECT_EQ(input.caret(), 6u);
    input.select(1, 3);
    input.press(InputKey::CtrlU);
    EXPECT_EQ(input.text(), "h\x1flo");
    input.setCaret(0);
    input.press(InputKey::CtrlK);
    EXPECT_EQ(input.text(), "\x03h\x1flo");
    input.setCaret(0);
    input.press(InputKey::Tab);
    EXPECT_EQ(input.caret(), input.text().size());
    // No emoticon picker here; a backtick is an ordinary character.
    input.press(InputKey::CtrlE);
    input.press(InputKey::Backtick);
    EXPECT_EQ(input.text(), "\x03h\x1flo`");
    EXPECT_EQ(rig.socket().sent(), "");
}

TEST(ChannelWindowInput, TabCompletesMembersButTheUserAndOtherwiseMovesTheCaretToTheEnd) {
    ComposeRig rig;
    rig.connect();
    rig.receive(":srv 353 kim = #x :@kim +max @maxi lee\r\n");
    auto& input = rig.input();
    input.setText("ma");
    input.press(InputKey::Tab);
    EXPECT_EQ(input.text(), "max: ");
    EXPECT_EQ(input.caret(), 5u);
    input.press(InputKey::Tab);
    EXPECT_EQ(input.text(), "maxi: ") << "an operator's entry, without its blank";

    // The user's own nick is not offered: with nothing to complete the caret goes to the end.
    input.setText("ki and more");
    input.setCaret(2);
    input.press(InputKey::Tab);
    EXPECT_EQ(input.text(), "ki and more");
    EXPECT_EQ(input.caret(), 11u);
}

struct EffectCase {
    const char* name;
    ChannelWindow::Effect effect;
    std::string typed;
    int color;
    bool connected;
    std::string sent;
    std::vector<Item> shown;
};

void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

class Buttons : public testing::TestWithParam<EffectCase> {};

TEST_P(Buttons, SendTheInputLineAndEchoIt) {
    const EffectCase& c = GetParam();
    ComposeRig rig;
    if (c.connected)
        rig.connect();
    rig.color.color = c.color;
    rig.input().setText(c.typed);
    rig.window->effect(c.effect);
    EXPECT_EQ(rig.socket().sent(), c.sent);
    EXPECT_EQ(rig.shown().items(), c.shown);
    EXPECT_EQ(rig.input().text(), "");
    EXPECT_TRUE(rig.window->history().empty()) << "not added to the history";
}

using Effect = ChannelWindow::Effect;
// clang-format off
INSTANTIATE_TEST_SUITE_P(ChannelWindow, Buttons, testing::Values(
    EffectCase{"BoldRed", Effect::Bold, "hi", 4, true, "PRIVMSG #x :\x02\x03" "4hi\x03\r\n",
               {nick("<kim>"), run("hi", look(Red, 12, true)), lineEnd(), lineEnd()}},
    EffectCase{"Underline", Effect::Underline, "hi", 1, true, "PRIVMSG #x :\x1fhi\r\n",
               {nick("<kim>"), run("hi", look(std::nullopt, 12, false, true)), lineEnd(),
                lineEnd()}},
    // The number is written with two digits, so the text's own digit does not lengthen it.
    EffectCase{"TextBeginningWithADigit", Effect::Bold, "5 apples", 4, true,
               "PRIVMSG #x :\x02\x03" "045 apples\x03\r\n",
               {nick("<kim>"), run("5 apples", look(Red, 12, true)), lineEnd(), lineEnd()}},
    EffectCase{"Action", Effect::Action, "/me waves", 4, true,
               "PRIVMSG #x :\x01" "ACTION /me waves\x01\r\n",
               {run("kim--->"), run(" /me waves", look(Pink)), lineEnd()}},
    EffectCase{"EmptyLine", Effect::Bold, "", 4, true, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Text typed while there is no connection is not shown as sent: it stays in the input line and
// the window says so. Commands still go to the command interpreter.
TEST(Composer, TextTypedWhileDisconnectedStaysInTheInputLine) {
    for (const std::string typed : {"hi", "/me waves"}) {
        ComposeRig rig;
        rig.enter(typed);
        EXPECT_EQ(rig.socket().sent(), "");
        EXPECT_EQ(rig.shown().items(), (std::vector<Item>{run("Not connected\r\n", look(Red, 0))}));
        EXPECT_EQ(rig.input().text(), typed);
    }
    ComposeRig rig;
    rig.input().setText("hi");
    rig.window->effect(Effect::Bold);
    EXPECT_EQ(rig.shown().items(), (std::vector<Item>{run("Not connected\r\n", look(Red, 0))}));
    EXPECT_EQ(rig.input().text(), "hi");
    rig.enter("/join help");
    EXPECT_EQ(rig.channelHost.specials, (std::vector<std::string>{"/join help"}));
}

// What File > Save Text writes of a channel window: emoticons as their shorthand, and none of
// the blank lines the B and U buttons' echoes end with (the view keeps them).
TEST(Composer, SavedTextKeepsEmoticonsAndLeavesOutTheButtonsBlankLines) {
    ComposeRig rig;
    rig.connect();
    rig.input().setText("bold :) smile");
    rig.window->effect(Effect::Bold);
    rig.input().setText("under ;)");
    rig.window->effect(Effect::Underline);
    rig.enter("plain");
    const std::vector<Item>& shown = rig.shown().items();
    ASSERT_EQ(std::count(shown.begin(), shown.end(), lineEnd()), 5) << "the view is unchanged";
    ASSERT_EQ(std::count_if(shown.begin(), shown.end(), [](const Item& i) { return i.picture != 0; }),
              2);
    EXPECT_EQ(conversation::savedText(rig.shown()),
              "<kim>bold :) smile\r\n<kim>under ;)\r\n<kim> plain\r\n");
}

TEST(Composer, PrivateWindowsEchoTheNickInTheLineAndOnlyWhatWasSent) {
    EngineRig rig;
    rig.connection.setNicko("kim");
    platform::MemoryRichTextView view;
    platform::MemoryInputLine input;
    conversation::Composer composer(view, input, rig.channelHost, rig.state.fonts);
    composer.sendMessages("lee", "hi", conversation::Composer::EchoForm::Private);
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_TRUE(view.items().empty());
    rig.connect();
    composer.sendMessages("lee", "hi", conversation::Composer::EchoForm::Private);
    EXPECT_EQ(rig.socket().sent(), "PRIVMSG lee :hi\r\n");
    EXPECT_EQ(view.items(), (std::vector<Item>{run("<kim>hi"), lineEnd()}));
}

} // namespace
