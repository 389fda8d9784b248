/*
 * Tests the panel strip, the row of panels that stand for open windows with the status panel
 * first. PanelRig builds on StatusRig, swaps the rig's own panel for the one WindowPanels adds,
 * and reaches the memory fakes behind window frames and input lines. Each test drives
 * WindowPanels::click, WindowPanels::pointerMoved or ChatOpener::chatwith. It then checks panel
 * bevels, texts, tooltips and counts, the windows' show state, geometry, visibility and stacking
 * order, and the flags in state.layout that the strip shares with the rest of the layout.
 */
#include "StatusRig.h"

#include "app/WindowPanels.h"
#include "conversation/ChatOpener.h"

#include <gtest/gtest.h>

using namespace parlox;
using parlox::test::StatusRig;
using platform::PanelBevel;
using platform::ShowState;
using platform::TwipsRect;

namespace {

// Fixture for the panel tests: it adds the strip's WindowPanels and a ChatOpener on top of
// StatusRig's panels, directory and state.
struct PanelRig : StatusRig {
    PanelRig() {
        // The rig starts with a bare "Status" panel; the strip's own first panel replaces it.
        panels.removePanel(1);
        // Adding the status panel after the removal puts it at index 1. Panels are numbered from
        // 1, and findPanel gives 0 for none.
        windowPanels.addStatusPanel();
        // The main frame is 18000 by 12000 twips. The maximise test sets a smaller child area so
        // it can tell which of the two sizes a window was given.
        mainFrame.setGeometry({0, 0, 18000, 12000});
    }
    // Gathers the bevels in strip order, so one comparison checks every panel at once.
    std::vector<PanelBevel> bevels() const {
        std::vector<PanelBevel> result;
        for (const auto& panel : panels.panels())
            result.push_back(panel.bevel);
        return result;
    }
    // The static_cast requires the window's frame to be a platform::MemoryWindowFrame, as it is
    // for the rig's windows.
    int stackOrder(conversation::DirectoryWindow& window) {
        return static_cast<platform::MemoryWindowFrame&>(window.frame()).stackOrder();
    }
    platform::MemoryInputLine& input(conversation::ConversationWindow& window) {
        return static_cast<platform::MemoryInputLine&>(window.input());
    }
    // Base classes are built before members, so panels, directory and state.layout already exist
    // here. Both members are built before the constructor body removes panel 1.
    app::WindowPanels windowPanels{panels, directory, state.layout};
    conversation::ChatOpener chats{directory, panels, state};
};

TEST(PanelStrip, FirstPanelIsStatusWithItsTooltip) {
    PanelRig rig;
    ASSERT_EQ(rig.panels.panelCount(), 1);
    EXPECT_EQ(rig.panels.panelText(1), "Status");
    // Only the status panel carries a tooltip. The next check shows that a channel panel's tooltip
    // is empty.
    EXPECT_EQ(rig.panels.toolTip(1), "Status Window displays messages from server.");
    rig.directory.channelWindow("#a");
    EXPECT_EQ(rig.panels.toolTip(2), "");
}

TEST(PanelStrip, ClickInsetsOnlyTheClickedPanelWhateverTheBevelsWere) {
    PanelRig rig;
    rig.directory.channelWindow("#a");
    rig.directory.channelWindow("#b");
    // Panels 1 and 3 start inset, so the test shows that a click raises every other panel and not
    // just the previously clicked one.
    rig.panels.setBevel(1, PanelBevel::Inset);
    rig.panels.setBevel(3, PanelBevel::Inset);
    rig.windowPanels.click(2);
    EXPECT_EQ(rig.bevels(),
              (std::vector<PanelBevel>{PanelBevel::Raised, PanelBevel::Inset, PanelBevel::Raised}));
    // A click also marks the strip active.
    EXPECT_TRUE(rig.state.layout.panelStripActive);
}

TEST(PanelStrip, ClickRestoresAMinimisedWindowShowsItAndBringsItToFront) {
    PanelRig rig;
    auto* a = rig.directory.channelWindow("#a");
    auto* b = rig.directory.channelWindow("#b");
    // b goes to the front, so a starts behind it and the click must lift a above b.
    b->frame().bringToFront();
    a->frame().setShowState(ShowState::Minimized);
    a->frame().hide();

    // findPanel looks a panel up by its text and returns its index.
    rig.windowPanels.click(rig.panels.findPanel("#a"));
    auto& frame = static_cast<platform::MemoryWindowFrame&>(a->frame());
    EXPECT_EQ(frame.showState(), ShowState::Normal);
    EXPECT_TRUE(frame.visible());
    EXPECT_GT(frame.stackOrder(),
              static_cast<platform::MemoryWindowFrame&>(b->frame()).stackOrder());

    // The status window too.
    rig.frame.setShowState(ShowState::Minimized);
    // Panel 1 acts on the status window's frame (rig.frame) just as a channel panel acts on its
    // own window.
    rig.windowPanels.click(1);
    EXPECT_EQ(rig.frame.showState(), ShowState::Normal);
    EXPECT_GT(rig.frame.stackOrder(), frame.stackOrder());
}

TEST(PanelStrip, ClickWhileChildrenAreMaximisedMaximisesANormalChildOverTheMainWindowsChildArea) {
    PanelRig rig;
    // The child area, 17000 by 10000, is smaller than the main frame's 18000 by 12000, so the
    // geometry check can tell the two apart.
    rig.mainFrame.setChildArea({0, 0, 17000, 10000});
    auto* a = rig.directory.channelWindow("#a");
    a->frame().setGeometry({300, 300, 9270, 5820});
    // With childrenMaximized set, a click maximises a normal child window instead of only
    // restoring it.
    rig.state.layout.childrenMaximized = true;
    rig.windowPanels.click(2);
    EXPECT_EQ(a->frame().showState(), ShowState::Maximized);
    // Where it goes when restored: inside the area, not the main window's whole size.
    EXPECT_EQ(a->frame().geometry(), (TwipsRect{0, 0, 17000, 10000}));
    EXPECT_TRUE(a->frame().visible());

    // A free window (a private window outside the main window) is only brought forward.
    conversation::PrivateWindow& kim = rig.chats.chatwith("kim");
    // The frame is marked as lying outside the main window, which makes it a free window for the
    // click.
    static_cast<platform::MemoryWindowFrame&>(kim.frame()).setInsideMainWindow(false);
    kim.frame().setGeometry({100, 100, 4000, 3000});
    rig.windowPanels.click(rig.panels.findPanel("kim"));
    // childrenMaximized is still true, yet the free window stays Normal and keeps its own
    // rectangle.
    EXPECT_EQ(kim.frame().showState(), ShowState::Normal);
    EXPECT_EQ(kim.frame().geometry(), (TwipsRect{100, 100, 4000, 3000}));
}

TEST(PanelStrip, ClickTreatsEveryWindowWithTheTagAndOnlyBevelsWithoutOne) {
    PanelRig rig;
    conversation::PrivateWindow& first = rig.chats.chatwith("kim");
    // A second window with the same tag, opened directly. Panel 2 is kim's, and one click on it
    // shows both windows.
    conversation::PrivateWindow& second = rig.directory.openPrivateWindow("kim", true);
    first.frame().hide();
    second.frame().hide();
    rig.windowPanels.click(2);
    EXPECT_TRUE(first.frame().visible());
    EXPECT_TRUE(second.frame().visible());

    // A panel left behind by a window that has gone.
    rig.panels.addPanel("gone", platform::PanelPicture::PrivateChat);
    rig.frame.hide();
    // panelCount() doubles as the index of the last panel, the one just added for "gone".
    rig.windowPanels.click(rig.panels.panelCount());
    EXPECT_EQ(rig.panels.bevel(rig.panels.panelCount()), PanelBevel::Inset);
    // The status frame stays hidden, so an orphan panel's click touches no window. It only insets
    // its own panel.
    EXPECT_FALSE(rig.frame.visible());
    EXPECT_EQ(rig.directory.count(), 5u);
}

TEST(PanelStrip, PointerOverTheInnerBandMarksTheStripActiveAndTheEdgeBandsClearIt) {
    PanelRig rig;
    // With a strip 360 high, y from 80 to 299 marks the strip active, while 0 to 79 and 300 to 359
    // clear it. The cases sit on both sides of each edge.
    const int height = 360;
    const std::pair<int, bool> cases[] = {{0, false},  {79, false},  {80, true},
                                          {299, true}, {300, false}, {359, false}};
    for (auto [y, active] : cases) {
        // Each case starts with the opposite flag, so the test proves pointerMoved both sets and
        // clears panelStripActive.
        rig.state.layout.panelStripActive = !active;
        rig.windowPanels.pointerMoved(y, height);
        EXPECT_EQ(rig.state.layout.panelStripActive, active) << y;
    }
}

TEST(PanelStrip, ChatwithOpensATaggedWindowWithAPanelOrBringsTheOpenOneForward) {
    PanelRig rig;
    // The leading space is dropped: both the caption and the tag read "kim".
    conversation::PrivateWindow& kim = rig.chats.chatwith(" kim");
    EXPECT_EQ(kim.frame().caption(), "kim");
    EXPECT_EQ(kim.frame().tag(), "kim");
    EXPECT_TRUE(kim.frame().visible());
    // focused() counts the times the input line took focus. It is 1 after the first open and 2
    // after the reopen below.
    EXPECT_EQ(rig.input(kim).focused(), 1) << "the user types into the window he asked for";
    // The '+' signs are stripped from "+l+ee" to leave "lee". Its panel lands third, after Status
    // and kim, and shows the private-chat picture.
    conversation::PrivateWindow& lee = rig.chats.chatwith("+l+ee");
    EXPECT_EQ(rig.panels.panels().back().picture, platform::PanelPicture::PrivateChat);
    EXPECT_EQ(rig.panels.panelText(3), "lee");

    // The nick again (by IRC's rules): the open window comes back, restored and in front, with
    // the keyboard; no second window or panel.
    kim.frame().setShowState(ShowState::Minimized);
    kim.frame().hide();
    // "KIM" finds the window opened as "kim", so chatwith returns the same object rather than a
    // new one.
    EXPECT_EQ(&rig.chats.chatwith("KIM"), &kim);
    EXPECT_EQ(kim.frame().showState(), ShowState::Normal);
    EXPECT_TRUE(kim.frame().visible());
    EXPECT_GT(rig.stackOrder(kim), rig.stackOrder(lee));
    EXPECT_EQ(rig.input(kim).focused(), 2);
    EXPECT_EQ(rig.directory.count(), 5u);
    EXPECT_EQ(rig.panels.panelCount(), 3);

    // Without "MDI" no panel, but the window still carries the nick as its tag.
    rig.state.mdi = false;
    // With state.mdi off, chatwith still tags the window but adds no panel, so the count stays at
    // 3.
    conversation::PrivateWindow& free = rig.chats.chatwith("max");
    EXPECT_EQ(free.frame().tag(), "max");
    EXPECT_EQ(rig.panels.panelCount(), 3);

    // A window's panel goes with it, whatever the option says by then; a window without a
    // panel takes none.
    free.closed();
    EXPECT_EQ(rig.panels.panelCount(), 3);
    lee.closed();
    // Closing lee removes its panel, and kim's panel keeps index 2.
    EXPECT_EQ(rig.panels.panelCount(), 2);
    EXPECT_EQ(rig.panels.findPanel("kim"), 2);
}

TEST(PanelStrip, ChatwithKeepsTheStripAtSixteenPanelsWithoutSpreadingThem) {
    PanelRig rig;
    // Fifteen chats plus the status panel fill the strip's sixteen places.
    for (int i = 1; i <= 15; ++i)
        rig.chats.chatwith(std::string("n").append(std::to_string(i)));
    ASSERT_EQ(rig.panels.panelCount(), 16);
    // A seventeenth chat drops the oldest chat panel (n1), keeps Status at 1 and appends "new" at
    // 16.
    rig.chats.chatwith("new");
    EXPECT_EQ(rig.panels.panelCount(), 16);
    EXPECT_EQ(rig.panels.panelText(1), "Status");
    EXPECT_EQ(rig.panels.panelText(2), "n2");
    EXPECT_EQ(rig.panels.panelText(16), "new");
    // autoWidth stays off, which is what the test name means by not spreading the panels.
    EXPECT_FALSE(rig.panels.panels().front().autoWidth);
}

} // namespace
