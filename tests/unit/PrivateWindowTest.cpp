// A private chat window: what Enter sends and shows, the whisper question, received messages,
// the flashing in both window settings, the panels and the pop-up menu.
#include "StatusRig.h"
#include "ViewItems.h"

#include "conversation/ChatOpener.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace parlox;
using conversation::PrivateWindow;
using parlox::test::EngineRig;
using parlox::test::Item;
using parlox::test::lineEnd;
using parlox::test::look;
using parlox::test::Pink;
using parlox::test::run;
using platform::InputKey;
using platform::PanelBevel;

namespace {

// Pure red. Coloured outgoing text and the "Not connected" notice are expected in it.
constexpr platform::Rgb Red{255, 0, 0};

// A ColorChoice whose chosen colour a test sets directly. It defaults to 1, the value the plain
// message cases use.
struct ChosenColor : conversation::ColorChoice {
    int chosenColor() const override { return color; }
    int color = 1;
};

// The user "lee" with a private window for "kim" opened by a received message or by chatwith.
struct PrivateRig : EngineRig {
    // mdi must be set before any window opens, because chatwith decides then whether a window gets
    // a panel. Setting the nick to "lee" makes echoed lines read "<lee>".
    explicit PrivateRig(bool mdi = true) {
        state.mdi = mdi;
        connection.setNicko("lee");
    }
    // chatwith returns any open window for the nick, so the colour choice is simply attached to it
    // again.
    PrivateWindow& open(const std::string& nick = "kim") {
        PrivateWindow& window = chats.chatwith(nick);
        window.setColorChoice(&color);
        return window;
    }
    platform::MemoryInputLine& input(PrivateWindow& window) {
        return static_cast<platform::MemoryInputLine&>(window.input());
    }
    platform::MemoryRichTextView& shown(PrivateWindow& window) {
        return static_cast<platform::MemoryRichTextView&>(window.conversation());
    }
    platform::MemoryWindowFrame& frameOf(PrivateWindow& window) {
        return static_cast<platform::MemoryWindowFrame&>(window.frame());
    }
    // Types the text and presses Enter, the same path a user's keystroke takes.
    void enter(PrivateWindow& window, const std::string& text) {
        input(window).setText(text);
        input(window).press(InputKey::Enter);
    }
    // Picks a flash timer created by the rig's opener, by default the first one.
    platform::ManualTimer& flashTimer(int number = 0) { return *opener.flashTimers.at(number); }
    conversation::ChatOpener chats{directory, panels, state};
    ChosenColor color;
};

// One Enter case: what is typed and with which colour, whether the rig is connected, and the bytes
// sent, the items shown and the text left in the input line.
struct EnterCase {
    const char* name;
    std::string typed;
    int color;
    bool connected;
    std::string sent;
    std::vector<Item> shown;
    std::string left; // in the input line afterwards
};

// gtest uses this to print only the case name when a parameterised test fails.
void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

class PrivateEnter : public testing::TestWithParam<EnterCase> {};

TEST_P(PrivateEnter, SendsShowsAndKeepsAsThePrivateWindowDoes) {
    const EnterCase& c = GetParam();
    PrivateRig rig;
    if (c.connected)
        rig.connect();
    PrivateWindow& window = rig.open();
    // Drops what connect and open already sent, so sent() holds only what Enter produced.
    rig.socket().clearSent();
    // The colour is read when Enter is pressed, so setting it after open still takes effect.
    rig.color.color = c.color;
    rig.enter(window, c.typed);
    EXPECT_EQ(rig.socket().sent(), c.sent);
    EXPECT_EQ(rig.shown(window).items(), c.shown);
    EXPECT_EQ(rig.input(window).text(), c.left);
    // Text refused while disconnected stays in the input line and out of the history.
    EXPECT_EQ(window.history().entries(),
              c.connected ? std::vector<std::string>{c.typed} : std::vector<std::string>{});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PrivateWindow, PrivateEnter, testing::Values(
    EnterCase{"Message", "hello", 1, true, "PRIVMSG kim :hello\r\n",
              {run("<lee>hello"), lineEnd()}, ""},
    EnterCase{"Colour4", "hi", 4, true, "PRIVMSG kim :\x03" "4 hi\r\n",
              {run("<lee>"), run(" hi", look(Red)), lineEnd()}, ""},
    EnterCase{"NotConnectedStaysAndIsNotShownAsSent", "hello", 1, false, "",
              {run("Not connected\r\n", look(Red, 0))}, "hello"},
    // The action keeps its words, a "/me" among them too, and the line empties.
    EnterCase{"ActionKeepsItsText", "/me likes /ME", 1, true,
              "PRIVMSG kim :\x01" "ACTION likes /ME\x01\r\n",
              {run("lee--->"), run(" likes /ME", look(Pink)), lineEnd()}, ""},
    EnterCase{"ActionNotConnectedStays", "/me waves", 1, false, "",
              {run("Not connected\r\n", look(Red, 0))}, "/me waves"},
    EnterCase{"CommandEmptiesTheLine", "/whois kim", 1, true, "whois kim\r\n", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PrivateWindowInput, TurnedOffWhispersAskFirst) {
    PrivateRig rig;
    rig.connect();
    PrivateWindow& window = rig.open();
    rig.socket().clearSent();
    // Whispers are switched off after connecting and opening, so only the Enter below meets the
    // question.
    rig.state.filter.disableWhispers = true;

    // Answering no keeps the text in the line, sends nothing and leaves whispers off.
    rig.opener.privateHost.answer = false;
    rig.enter(window, "hello");
    EXPECT_EQ(rig.opener.privateHost.questions,
              std::vector<std::string>{"You message will not be sent because your whispers are "
                                       "turned off.Do you want to turn them back on?"});
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_EQ(rig.input(window).text(), "hello");
    EXPECT_TRUE(window.history().empty()) << "nothing added";
    EXPECT_TRUE(rig.state.filter.disableWhispers);

    rig.opener.privateHost.answer = true;
    // The refused text is still in the line, so Enter alone retries it. This time the yes answer
    // both sends it and turns whispers back on.
    rig.input(window).press(InputKey::Enter);
    EXPECT_EQ(rig.socket().sent(), "PRIVMSG kim :hello\r\n");
    EXPECT_FALSE(rig.state.filter.disableWhispers);
    rig.enter(window, "again");
    // Two questions, one for each Enter while whispers were off. "again" went out without a
    // question.
    EXPECT_EQ(rig.opener.privateHost.questions.size(), 2u) << "asked while they were off only";
}

TEST(PrivateWindowInput, TabCompletesTheCorrespondentsNick) {
    PrivateRig rig;
    PrivateWindow& window = rig.open("Kim");
    rig.input(window).setText("thanks k");
    rig.input(window).press(InputKey::Tab);
    // "k" is completed to the nick with the case it was opened with, followed by a space.
    EXPECT_EQ(rig.input(window).text(), "thanks Kim ");
}

TEST(PrivateWindowInput, CtrlEOpensThePickerAndEveryKeyStopsTheFlashing) {
    PrivateRig rig;
    PrivateWindow& window = rig.open();
    // flashw starts the flashing, so the Ctrl+E press below can be seen to stop it.
    window.flashw();
    rig.input(window).press(InputKey::CtrlE);
    // Ctrl+E opens the picker for the window's correspondent.
    EXPECT_EQ(rig.opener.privateHost.pickersOpened, std::vector<std::string>{"kim"});
    EXPECT_FALSE(window.flashing());
}

TEST(PrivateWindowReceive, MessagesAndActionsAreShownFilteredAsSet) {
    struct Case {
        std::string text;
        bool filterUrl;
        std::vector<Item> shown;
    };
    // The www form and the other URL forms each expect their own notice string.
    const std::string wwwNotice = "The messge was filtered because it contains URL";
    const std::string notice = "The message was filtered because it contains URL";
    const platform::Rgb green{20, 100, 0}; // colour 3
    const std::vector<Case> cases{
        {"hi", false, {run("<kim>hi"), lineEnd()}},
        {"\x01"
         "ACTION waves\x01",
         false,
         {run("kim--->"), run(" waves", look(Pink)), lineEnd()}},
        // Only the marker goes: a word with "action" inside stays whole.
        {"\x01"
         "ACTION likes the reaction\x01",
         false,
         {run("kim--->"), run(" likes the reaction", look(Pink)), lineEnd()}},
        {"see WWW.example.org", true, {run("<kim>"), run(wwwNotice, look(green)), lineEnd()}},
        {"see example.COM", true, {run("<kim>"), run(notice, look(green)), lineEnd()}},
        // The tests run on the text as it stands: a notice matches none of the later ones.
        {"see www.example.com", true, {run("<kim>"), run(wwwNotice, look(green)), lineEnd()}},
        {"see http://example.org", true, {run("<kim>"), run(notice, look(green)), lineEnd()}},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case: the filter is set before connecting, and each message opens
        // kim's window anew.
        PrivateRig rig;
        rig.state.filter.filterUrl = c.filterUrl;
        rig.connect();
        // An incoming PRIVMSG from kim to lee opens the private window, which findPrivateWindow
        // then locates.
        rig.receive(":kim!k@h PRIVMSG lee :" + c.text + "\r\n");
        PrivateWindow* window = rig.directory.findPrivateWindow("kim");
        // The assertion stops the case before a null window would be dereferenced.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(rig.shown(*window).items(), c.shown) << c.text;
    }
}

TEST(PrivateWindowFlash, InsideTheMainWindowThePanelFlipsUntilTheUserTurnsToTheWindow) {
    PrivateRig rig;
    rig.connect();
    rig.receive(":kim!k@h PRIVMSG lee :hi\r\n");
    PrivateWindow& window = *rig.directory.findPrivateWindow("kim");
    const int panel = rig.panels.findPanel("kim");
    ASSERT_NE(panel, 0);
    platform::ManualTimer& timer = rig.flashTimer();
    // The flash timer runs at interval 700. Each fire flips the panel between raised and inset,
    // starting from raised.
    EXPECT_EQ(timer.interval(), 700);
    EXPECT_TRUE(window.flashing());
    EXPECT_EQ(rig.panels.bevel(panel), PanelBevel::Raised);
    timer.fire();
    EXPECT_EQ(rig.panels.bevel(panel), PanelBevel::Inset);
    timer.fire();
    EXPECT_EQ(rig.panels.bevel(panel), PanelBevel::Raised);
    EXPECT_EQ(rig.frameOf(window).attentionRequests(), 0) << "the panel flashes, not the title";

    // userAttends stops the flashing. The activation checks that follow show the bevels a
    // non-flashing window gets.
    window.userAttends();
    EXPECT_FALSE(window.flashing());
    window.activated();
    // The active window's panel is inset and the status panel is raised. Deactivation raises the
    // panel again.
    EXPECT_EQ(rig.panels.bevel(panel), PanelBevel::Inset) << "the active window's panel";
    EXPECT_EQ(rig.panels.bevel(1), PanelBevel::Raised);
    window.deactivated();
    EXPECT_EQ(rig.panels.bevel(panel), PanelBevel::Raised);
}

TEST(PrivateWindowFlash, AFreeWindowAsksForAttentionAtEveryTickAndHasNoPanel) {
    PrivateRig rig(false);
    rig.connect();
    rig.receive(":kim!k@h PRIVMSG lee :hi\r\n");
    PrivateWindow& window = *rig.directory.findPrivateWindow("kim");
    EXPECT_EQ(rig.panels.findPanel("kim"), 0);
    // A free window asks for attention once when the message arrives and once per tick, so two
    // fires make 3 requests.
    EXPECT_EQ(rig.frameOf(window).attentionRequests(), 1);
    rig.flashTimer().fire();
    rig.flashTimer().fire();
    EXPECT_EQ(rig.frameOf(window).attentionRequests(), 3);
    window.inputFocused();
    // Once input focus has stopped the flashing, fire returns false.
    EXPECT_FALSE(rig.flashTimer().fire());
}

TEST(PrivateWindowLife, MinimisedInsideTheMainWindowItHidesAndClosedItTakesItsPanel) {
    PrivateRig rig;
    PrivateWindow& window = rig.open();
    ASSERT_NE(rig.panels.findPanel("kim"), 0);
    rig.frameOf(window).setShowState(platform::ShowState::Minimized);
    // A window minimised inside the main window hides itself when resized is called.
    window.resized();
    EXPECT_FALSE(window.frame().visible());

    window.flashw();
    // Closing a flashing window stops the flash, removes its panel and shows the main window once.
    window.closeRequested();
    window.closed();
    EXPECT_EQ(rig.panels.findPanel("kim"), 0);
    EXPECT_FALSE(window.flashing());
    EXPECT_EQ(rig.opener.privateHost.mainWindowShown, 1);
}

TEST(PrivateWindowLife, TheSecondWindowOfANickGetsNothingAndClosingItLeavesTheFirstPanel) {
    PrivateRig rig;
    rig.connect();
    PrivateWindow& first = rig.open();
    // Asking again brings the same window back; a second window for the nick comes only from
    // another correspondent taking the nick, opened here directly.
    EXPECT_EQ(&rig.open("KIM"), &first);
    // A second window for "kim", made directly because asking again only returns the first.
    PrivateWindow& second = rig.directory.openPrivateWindow("kim", true);
    rig.receive(":kim!k@h PRIVMSG lee :hi\r\n");
    // The message lands in the first window as two items, its run and its line end, and the second
    // window stays empty.
    EXPECT_EQ(rig.shown(first).items().size(), 2u);
    EXPECT_TRUE(rig.shown(second).items().empty());
    second.closed();
    // Kim's panel belongs to the first window, so closing the second leaves it in place.
    EXPECT_NE(rig.panels.findPanel("kim"), 0);
}

TEST(PrivateWindowMenu, IgnoreReplacesTheIgnoredNick) {
    PrivateRig rig;
    rig.connect();
    rig.open("kim").menuCommand(PrivateWindow::MenuCommand::Ignore);
    EXPECT_EQ(rig.state.ignorenick, "kim");
    // Ignoring a second nick replaces "kim" in state.ignorenick, so kim's next message is shown
    // again.
    rig.open("lea").menuCommand(PrivateWindow::MenuCommand::Ignore);
    rig.receive(":kim!k@h PRIVMSG lee :back\r\n");
    EXPECT_EQ(rig.shown(*rig.directory.findPrivateWindow("kim")).items().size(), 2u)
        << "kim is heard again";
}

TEST(PrivateWindowMenu, SaveTextAddsTxtToTheNameAndEndsWithALineBreak) {
    // The folder name combines gtest's random seed with an address, so that separate runs are
    // unlikely to share a folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("parlox-save-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<std::uintptr_t>(&folder)));
    // Any folder left over from an earlier run is removed before the test starts with an empty
    // one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string base = (folder / "log").string();
    const auto read = [](const std::string& path) {
        // Reading in binary keeps line endings as written, so the check sees a single '\n' after
        // the saved line.
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    PrivateRig rig;
    rig.connect();
    rig.receive(":kim!k@h PRIVMSG lee :hi\r\n");
    PrivateWindow& window = *rig.directory.findPrivateWindow("kim");

    window.menuCommand(PrivateWindow::MenuCommand::SaveText); // cancelled
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    rig.opener.privateHost.saveName = base;
    window.menuCommand(PrivateWindow::MenuCommand::SaveText);
    // ".txt" is appended to the chosen name, and the saved text ends with a line break.
    EXPECT_EQ(read(base + ".txt"), "<kim>hi\n");
    rig.opener.privateHost.saveName = base + ".txt";
    window.menuCommand(PrivateWindow::MenuCommand::SaveText);
    // The suffix is added even when the name already ends in ".txt".
    EXPECT_TRUE(std::filesystem::exists(base + ".txt.txt"));

    // The parent folder does not exist, so the save fails and reports it as exactly one message.
    rig.opener.privateHost.saveName = (folder / "missing" / "log").string();
    window.menuCommand(PrivateWindow::MenuCommand::SaveText);
    EXPECT_EQ(rig.opener.privateHost.messages.size(), 1u) << "a failed save is told";
    // Removes the folder so no files outlive the test.
    std::filesystem::remove_all(folder);
}

TEST(PrivateWindowMenu, SendAFileOffersToTheCorrespondent) {
    PrivateRig rig;
    PrivateWindow& window = rig.open();
    EXPECT_TRUE(window.menuCommandEnabled(PrivateWindow::MenuCommand::SendFile));
    window.menuCommand(PrivateWindow::MenuCommand::SendFile);
    // Sending a file offers it to the window's correspondent, "kim".
    EXPECT_EQ(rig.opener.privateHost.filesOffered, std::vector<std::string>{"kim"});
}

TEST(PrivateWindowLayout, ControlsFollowTheWindowSizeStepByStep) {
    const PrivateWindow::Layout design = PrivateWindow::designLayout();
    // Resizing the design layout to 6000 by 4000 twips. The colour box starts 10 twips after the
    // input line ends (5170 to 5180) and sits 10 twips higher (3090 to 3080).
    const PrivateWindow::Layout sized = PrivateWindow::layoutFor(6000, 4000, design);
    EXPECT_EQ(sized.input, (platform::TwipsRect{0, 3090, 5170, 405}));
    EXPECT_EQ(sized.view, (platform::TwipsRect{0, 0, 5900, 3055}));
    EXPECT_EQ(sized.colorBox, (platform::TwipsRect{5180, 3080, 735, 435}));
    // Too narrow for the input line: nothing moves.
    EXPECT_EQ(PrivateWindow::layoutFor(800, 4000, design), design);
}

} // namespace
