/*
 * Tests the window directory, which opens channel and private windows, finds them by name under
 * IRC case rules, numbers and scans them, and keeps the panel strip that gives each tabbed window
 * a panel. Every test starts from a fresh StatusRig, whose strip holds only the Status panel.
 * Lookups that find a window open nothing new. Removing a window from the directory frees its
 * name, and closing a tabbed window takes only that window's panel.
 */
#include "StatusRig.h"

#include <gtest/gtest.h>

using namespace parlox;
using parlox::test::StatusRig;

namespace {

TEST(WindowDirectory, OpensAChannelWindowOnceAndFindsItByItsWholeName) {
    StatusRig rig;
    conversation::ChannelWindow* abc = rig.directory.channelWindow("#abc");
    ASSERT_NE(abc, nullptr);
    EXPECT_EQ(abc->frame().caption(), "Public Chat: #abc");
    EXPECT_EQ(abc->frame().tag(), "#abc");
    EXPECT_TRUE(abc->frame().visible());
    // Windows the rig opened before it put this one at number 3, while count() takes it in as the
    // fourth.
    EXPECT_EQ(rig.directory.numberOf(*abc), 3);

    EXPECT_EQ(rig.directory.channelWindow("#ABC"), abc);
    EXPECT_EQ(rig.directory.count(), 4u);
    EXPECT_EQ(rig.panels.panelCount(), 2);
    EXPECT_EQ(rig.panels.panels().back().picture, platform::PanelPicture::Channel);

    // An empty name opens no window and adds nothing to the count.
    EXPECT_EQ(rig.directory.channelWindow(""), nullptr);
    EXPECT_EQ(rig.directory.count(), 4u);

    // Gone from the list, it is found no more; the next line for it opens a new window.
    rig.directory.remove(*abc);
    // findChannelWindow only looks and never opens, so a removed window's name gives nullptr until
    // channelWindow opens a new one.
    EXPECT_EQ(rig.directory.findChannelWindow("#abc"), nullptr);
    EXPECT_NE(rig.directory.channelWindow("#abc"), abc);
}

// Two channels (or two nicks), the first opened first: whether the second finds its window.
struct NameCase {
    const char* first;
    const char* second;
    bool same;
};

// A name that is a prefix or an extension of another never matches it. ASCII letters fold, and
// "[", "]", "\\" and "~" fold with "{", "}", "|" and "^".
constexpr NameCase ChannelCases[] = {
    {"#abc", "#ab", false},          {"#ab", "#abc", false},
    {"#linux-dev", "#linux", false}, {"#parlox", "#par", false},
    {"#parlox", "#x", false},        {"#ABC", "#abc", true},
    {"#a[b]\\~", "#A{B}|^", true},   {"#caf\xE9", "#CAF\xE9", true},
    {"#caf\xE9", "#caf\xC9", false}, // only ASCII letters have a case
};

TEST(WindowDirectory, AChannelFindsTheWindowOfTheSameNameByIrcRulesAndNoOther) {
    for (const NameCase& c : ChannelCases) {
        StatusRig rig;
        conversation::ChannelWindow* first = rig.directory.channelWindow(c.first);
        conversation::ChannelWindow* second = rig.directory.channelWindow(c.second);
        EXPECT_EQ(first == second, c.same) << c.first << " " << c.second;
        EXPECT_EQ(rig.directory.findChannelWindow(c.first), first) << c.first;
        // When the names match, the window keeps the spelling it was opened with as its tag. The
        // strip then holds Status plus one panel, or plus two when they differ.
        EXPECT_EQ(second->frame().tag(), c.same ? c.first : c.second);
        EXPECT_EQ(rig.panels.panelCount(), c.same ? 2 : 3) << c.first << " " << c.second;
    }
}

// In the last pair the byte above ASCII is the same in both nicks; they match only because the
// ASCII letters around it fold.
constexpr NameCase NickCases[] = {
    {"bob", "Bob", true},       {"bob", "BOB", true}, {"b[o]b\\", "B{O}B|", true},
    {"bob", "bo", false},       {"bo", "bob", false}, {"bob", "bobby", false},
    {"j\xE9r", "J\xE9R", true},
};

TEST(WindowDirectory, PrivateWindowsAreFoundByTheWholeNickByIrcRules) {
    for (const NameCase& c : NickCases) {
        StatusRig rig;
        // A second argument of true makes the window tabbed, with a panel and its nick as the tag.
        conversation::PrivateWindow& window = rig.directory.openPrivateWindow(c.first, true);
        EXPECT_EQ(rig.directory.findPrivateWindow(c.second) == &window, c.same)
            << c.first << " " << c.second;
    }

    StatusRig rig;
    conversation::PrivateWindow& bob = rig.directory.openPrivateWindow("bob", true);
    EXPECT_EQ(bob.frame().tag(), "bob");
    EXPECT_EQ(rig.panels.panels().back().picture, platform::PanelPicture::PrivateChat);
    // openPrivateWindow opens a further window even when one exists for the nick. Untabbed, it
    // gets an empty tag and no panel.
    conversation::PrivateWindow& untabbed = rig.directory.openPrivateWindow("Bob", false);
    EXPECT_EQ(untabbed.frame().tag(), "");
    EXPECT_EQ(rig.panels.panelCount(), 2);
    // The oldest window for the nick gets the messages; once it is gone, the next one.
    EXPECT_EQ(rig.directory.findPrivateWindow("BOB"), &bob);
    rig.directory.remove(bob);
    EXPECT_EQ(rig.directory.findPrivateWindow("bob"), &untabbed);
}

TEST(WindowDirectory, ClosingAPrivateWindowTakesItsOwnPanelOnly) {
    StatusRig rig;
    conversation::PrivateWindow& tabbed = rig.directory.openPrivateWindow("kim", true);
    conversation::PrivateWindow& untabbed = rig.directory.openPrivateWindow("lee", false);
    rig.directory.channelWindow("#lee");
    ASSERT_EQ(rig.panels.panelCount(), 3);

    // The untabbed window has no panel, so closing it leaves the strip as it was.
    untabbed.closed();
    EXPECT_EQ(rig.panels.panelCount(), 3);
    tabbed.closed();
    // Closing the tabbed window removes the panel with its nick, and no other.
    EXPECT_EQ(rig.panels.findPanel("kim"), 0);
    EXPECT_EQ(rig.panels.panelCount(), 2);
    tabbed.closed(); // once only
    EXPECT_EQ(rig.panels.panelCount(), 2);
}

// Fifteen channels plus Status fill the strip at 16 panels. The next channel drops the oldest
// window panel (#c1x) but never Status, so #c2x moves to 2 and #new takes 16.
TEST(WindowDirectory, FullStripDropsTheOldestWindowPanelAndSpreadsPanelsOverEight) {
    StatusRig rig;
    for (int i = 1; i <= 15; ++i)
        rig.directory.channelWindow("#c" + std::to_string(i) + "x");
    ASSERT_EQ(rig.panels.panelCount(), 16);
    EXPECT_TRUE(rig.panels.panels().front().autoWidth);

    rig.directory.channelWindow("#new");
    EXPECT_EQ(rig.panels.panelCount(), 16);
    EXPECT_EQ(rig.panels.panelText(1), "Status");
    EXPECT_EQ(rig.panels.panelText(2), "#c2x");
    EXPECT_EQ(rig.panels.panelText(16), "#new");
}

TEST(WindowDirectory, NewChannelWindowFillsTheMainWindowsChildAreaWhileChildrenAreMaximised) {
    StatusRig rig;
    rig.mainFrame.setGeometry({0, 0, 15000, 9000});
    rig.mainFrame.setChildArea({0, 0, 14000, 7000}); // under the toolbars, above the status line
    // While children are maximised, a new window opens maximised, and its restore geometry is set
    // to the child area.
    rig.state.layout.childrenMaximized = true;
    conversation::ChannelWindow* window = rig.directory.channelWindow("#x");
    EXPECT_EQ(window->frame().showState(), platform::ShowState::Maximized);
    // Restored later, it keeps this place, which lies inside the area.
    EXPECT_EQ(window->frame().geometry(), (platform::TwipsRect{0, 0, 14000, 7000}));
    EXPECT_TRUE(window->frame().visible());
}

TEST(WindowDirectory, ScanAndNumbersFollowClosedWindows) {
    StatusRig rig;
    auto* a = rig.directory.channelWindow("#a");
    rig.directory.openPrivateWindow("kim", true);
    auto* b = rig.directory.channelWindow("#b");
    // channelScan lists channel windows only, in opening order, and skips the private window for
    // kim.
    EXPECT_EQ(rig.directory.channelScan(), (std::vector<conversation::ChannelWindow*>{a, b}));
    rig.directory.remove(*a);
    // Removing #a renumbers the windows opened after it, so #b, which came after #a and kim,
    // becomes 4.
    EXPECT_EQ(rig.directory.numberOf(*b), 4);
    EXPECT_EQ(rig.directory.channelScan(), (std::vector<conversation::ChannelWindow*>{b}));
}

} // namespace
