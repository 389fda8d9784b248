/*
 * Checks the channel window in two layers. The first is `layoutFor`, a pure function that turns a
 * client width and height in twips, a height allowance, a starting layout and an optional topic
 * line height into a new layout. The second is how the window reacts to resizing, loading,
 * minimising, activation, closing and nick-list clicks. Behaviour tests go through `ChannelRig`,
 * which opens windows from the directory and gives each one a `MemoryPlacement`;
 * `rig.placements.back().layout` is what the window last placed. The rig's state, panels, socket
 * and channel host record the window's effects on the rest of the program.
 */
#include "StatusRig.h"

#include <gtest/gtest.h>

using namespace parlox;
using conversation::ChannelWindow;
using parlox::test::StatusRig;
using platform::MouseButton;
using platform::PanelBevel;
using platform::ShowState;
using platform::TwipsRect;

namespace {

// The controls' places as a widget keeps them.
struct MemoryPlacement : ChannelWindow::Placement {
    // Returns what `place` last stored, so a window reading its placement sees its own last
    // layout; before any call it is the design layout.
    ChannelWindow::Layout placement() const override { return layout; }
    // Stores the layout and counts the call; nothing here checks the rectangles themselves.
    void place(const ChannelWindow::Layout& next) override {
        layout = next;
        ++placed;
    }
    ChannelWindow::Layout layout = ChannelWindow::designLayout();
    int placed = 0;
};

// The main frame is 18000 by 12000 twips, so a maximised child takes that size, as the maximise
// test expects.
struct ChannelRig : StatusRig {
    ChannelRig() { mainFrame.setGeometry({0, 0, 18000, 12000}); }
    ChannelWindow& open(const std::string& channel) {
        // The result is dereferenced, so the directory must yield a window for the channel.
        ChannelWindow& window = *directory.channelWindow(channel);
        // Each window gets its own placement; a `std::list` keeps earlier elements at fixed
        // addresses when more are added, so pointers handed to earlier windows stay valid.
        window.setPlacement(&placements.emplace_back());
        return window;
    }
    platform::MemoryListView& nickList(ChannelWindow& window) {
        // The cast assumes the window's nick list is a `MemoryListView`, which gives tests `add`
        // and `select`.
        return static_cast<platform::MemoryListView&>(window.nickList());
    }
    // `back()` is the placement of the most recently opened window.
    std::list<MemoryPlacement> placements;
};

// At 9270 by 5820 the values work out as follows: input width 9270 - 2200 = 7070, input top 5820 -
// 930 = 4890, button frame width 9270 - 200 = 9070 and top 5820 - 1150 = 4670, view height = input
// top - 145 = 4745. The same differences give the narrow and low cases further down.
TEST(ChannelWindowLayout, DesignSizeGivesTheseNumbers) {
    ChannelWindow::Layout layout =
        ChannelWindow::layoutFor(9270, 5820, 0, ChannelWindow::designLayout());
    EXPECT_EQ(layout.buttonFrame, (TwipsRect{0, 4670, 9070, 735}));
    EXPECT_EQ(layout.input, (TwipsRect{120, 4890, 7070, 375}));
    EXPECT_EQ(layout.view, (TwipsRect{0, 0, 7205, 4745}));
    EXPECT_EQ(layout.colorBox, (TwipsRect{7250, 4890, 840, 375}));
    // The buttons sit in the button frame: only their lefts move.
    EXPECT_EQ(layout.emoticon, (TwipsRect{8090, 240, 315, 315}));
    EXPECT_EQ(layout.action, (TwipsRect{8410, 240, 165, 270}));
    EXPECT_EQ(layout.bold, (TwipsRect{8580, 240, 255, 375}));
    EXPECT_EQ(layout.underline, (TwipsRect{8790, 240, 255, 375}));
    // The nick list reaches 45 twips below the view's bottom (4790 against 4745).
    EXPECT_EQ(layout.nickList, (TwipsRect{7255, 0, 1815, 4790}));
}

TEST(ChannelWindowLayout, HeightAllowanceRaisesTheBottomRowAndShortensTheViewAndNickList) {
    const ChannelWindow::Layout start = ChannelWindow::designLayout();
    ChannelWindow::Layout plain = ChannelWindow::layoutFor(12000, 8000, 0, start);
    // The only difference between the two calls is the allowance of 100 twips.
    ChannelWindow::Layout nt = ChannelWindow::layoutFor(12000, 8000, 100, start);
    EXPECT_EQ(nt.buttonFrame.top, plain.buttonFrame.top - 100);
    EXPECT_EQ(nt.input.top, plain.input.top - 100);
    EXPECT_EQ(nt.colorBox.top, plain.colorBox.top - 100);
    EXPECT_EQ(nt.view.height, plain.view.height - 100);
    EXPECT_EQ(nt.nickList.height, plain.nickList.height - 200); // the view's 100 and its own
    // Widths do not depend on the allowance.
    EXPECT_EQ(nt.view.width, plain.view.width);
    EXPECT_EQ(nt.input.width, plain.input.width);
}

TEST(ChannelWindowLayout, AStepWhoseSizeIsNotAboveZeroStopsTheLayoutThere) {
    const ChannelWindow::Layout start = ChannelWindow::designLayout();
    // W - 2200 <= 0: only the button frame follows.
    ChannelWindow::Layout narrow = ChannelWindow::layoutFor(2200, 5820, 100, start);
    // At W = 2200 the frame is still 2200 - 200 = 2000 wide, with top 5820 - 1150 - 100 = 4570.
    // The input width would be 0, so the layout stops before the input.
    EXPECT_EQ(narrow.buttonFrame, (TwipsRect{0, 4570, 2000, 735}));
    ChannelWindow::Layout expected = start;
    expected.buttonFrame = narrow.buttonFrame;
    // Comparing whole layouts shows that every other rectangle kept the starting layout's value.
    EXPECT_EQ(narrow, expected);

    // A view height of 0: the button frame and the input line follow, nothing else.
    ChannelWindow::Layout low = ChannelWindow::layoutFor(9270, 375 + 700, 0, start);
    // A height of 1075 gives input top 1075 - 930 = 145 and view height 145 - 145 = 0, which stops
    // the layout before the view.
    EXPECT_EQ(low.input, (TwipsRect{120, 145, 7070, 375}));
    EXPECT_EQ(low.view, start.view);
    EXPECT_EQ(low.colorBox, start.colorBox);
    EXPECT_EQ(low.nickList, start.nickList);

    // Nothing at all for a window with no width.
    EXPECT_EQ(ChannelWindow::layoutFor(200, 5820, 0, start), start);
}

TEST(ChannelWindow, ATopicTakesItsLineFromTheTopOfTheViewWhileItShowsSomething) {
    ChannelRig rig;
    ChannelWindow& window = rig.open("#x");
    window.resized();
    // Laid out once with no topic, as the reference that later layouts are compared with.
    const ChannelWindow::Layout without = rig.placements.back().layout;
    EXPECT_EQ(without.topic.height, 0);

    // Codes alone show nothing and take no room.
    window.setTopic("\x02\x0f");
    // Bold and reset codes strip to nothing, so no line is taken and the layout stays equal.
    EXPECT_EQ(rig.placements.back().layout, without);

    window.setTopic("a topic");
    const ChannelWindow::Layout with = rig.placements.back().layout;
    constexpr int line = ChannelWindow::TopicHeight;
    ChannelWindow::Layout expected = without;
    // The topic spans the view's width at the top; the view starts one line lower and loses that
    // line's height.
    expected.topic = {0, 0, without.view.width, line};
    expected.view.top = line;
    expected.view.height = without.view.height - line;
    EXPECT_EQ(with, expected); // nothing else moves
    // The same on later resizes.
    window.frame().setShowState(platform::ShowState::Maximized);
    window.frame().setGeometry({0, 0, 12000, 8000});
    window.resized();
    // After a resize, the expected layout is `layoutFor` with the topic height as fifth argument,
    // started from the layout that had the topic.
    EXPECT_EQ(rig.placements.back().layout,
              ChannelWindow::layoutFor(12000, 8000, rig.channelHost.ntsizeValue, with, line));
    EXPECT_EQ(rig.placements.back().layout.view.top, line);

    // A window too short for the view under the line leaves both where they were.
    const ChannelWindow::Layout low =
        ChannelWindow::layoutFor(9270, 375 + 700 + line, 0, with, line);
    // 375 + 700 + line leaves a view height of 0 under the topic line, so the step stops and both
    // rectangles keep their places from `with`.
    EXPECT_EQ(low.view, with.view);
    EXPECT_EQ(low.topic, with.topic);

    // An empty topic gives the line back to the view.
    window.setTopic("");
    EXPECT_EQ(rig.placements.back().layout.topic.height, 0);
    EXPECT_EQ(rig.placements.back().layout.view.top, 0);
}

TEST(ChannelWindow, LoadRecordsTheNormalSizeAndMovesTheWindowToTheCorner) {
    ChannelRig rig;
    ChannelWindow& window = rig.open("#x");
    // The opener made it at its design place and size, then loaded it.
    EXPECT_EQ(window.frame().geometry(), (TwipsRect{0, 0, 9270, 5820}));
    EXPECT_EQ(rig.state.layout.childWidth, 9270);
    EXPECT_EQ(rig.state.layout.childHeight, 5820);
    EXPECT_GT(static_cast<platform::MemoryWindowFrame&>(window.frame()).stackOrder(), 0);
}

TEST(ChannelWindow, ResizeInNormalStateKeepsTheCommonSizeAndRestoresTheOthers) {
    ChannelRig rig;
    // The allowance is 100, so the expected layout below must carry it too.
    rig.channelHost.ntsizeValue = 100;
    ChannelWindow& window = rig.open("#x");
    // Set as if an earlier window had been maximised; a normal-state resize clears it.
    rig.state.layout.childrenMaximized = true;
    window.frame().setGeometry({0, 0, 12000, 8000});
    window.resized();
    EXPECT_FALSE(rig.state.layout.childrenMaximized);
    // The frame snaps back to the common 9270 by 5820 size rather than the 12000 by 8000 it was
    // given.
    EXPECT_EQ(window.frame().geometry(), (TwipsRect{0, 0, 9270, 5820}));
    // The channel host hears of the restore by the window's caption.
    EXPECT_EQ(rig.channelHost.restored, (std::vector<std::string>{"Public Chat: #x"}));
    EXPECT_EQ(rig.placements.back().layout,
              ChannelWindow::layoutFor(9270, 5820, 100, ChannelWindow::designLayout()));

    // A restore that comes from the panel strip keeps the size it is given.
    rig.state.layout.panelStripActive = true;
    window.frame().setGeometry({0, 0, 12000, 8000});
    window.resized();
    // With the panel strip active, the given size stays, no second restore is reported, and the
    // input follows it: 12000 - 2200 = 9800.
    EXPECT_EQ(window.frame().geometry(), (TwipsRect{0, 0, 12000, 8000}));
    EXPECT_EQ(rig.channelHost.restored.size(), 1u);
    EXPECT_EQ(rig.placements.back().layout.input.width, 12000 - 2200);
}

TEST(ChannelWindow, MaximisingMarksChildrenMaximisedSoTheNextWindowOpensMaximised) {
    ChannelRig rig;
    ChannelWindow& first = rig.open("#x");
    first.frame().setShowState(ShowState::Maximized);
    first.frame().setGeometry({0, 0, 18000, 12000});
    first.resized();
    EXPECT_TRUE(rig.state.layout.childrenMaximized);
    EXPECT_EQ(first.frame().showState(), ShowState::Maximized);
    EXPECT_TRUE(rig.channelHost.restored.empty());
    // 18000 - 2200 = 15800, so the layout follows the maximised size.
    EXPECT_EQ(rig.placements.back().layout.input.width, 18000 - 2200);

    ChannelWindow& second = rig.open("#y");
    // The shared flag makes the next window open maximised and shown.
    EXPECT_EQ(second.frame().showState(), ShowState::Maximized);
    EXPECT_TRUE(second.frame().visible());

    // Restoring any channel window ends it.
    second.frame().setShowState(ShowState::Normal);
    // A normal-state resize of any channel window, not only the first one, clears the flag.
    second.resized();
    EXPECT_FALSE(rig.state.layout.childrenMaximized);
}

TEST(ChannelWindow, MinimisingHidesTheWindow) {
    ChannelRig rig;
    ChannelWindow& window = rig.open("#x");
    ASSERT_TRUE(window.frame().visible());
    window.frame().setShowState(ShowState::Minimized);
    window.resized();
    // The window is hidden, but its directory entry and panel stay; these tests read `findPanel`
    // giving 0 as a missing panel.
    EXPECT_FALSE(window.frame().visible());
    EXPECT_EQ(rig.directory.findChannelWindow("#x"), &window); // still open
    EXPECT_NE(rig.panels.findPanel("#x"), 0);
}

TEST(ChannelWindow, ActivationInsetsItsOwnPanelOnly) {
    ChannelRig rig;
    ChannelWindow& x = rig.open("#x");
    rig.open("#y");
    rig.panels.setBevel(1, PanelBevel::Inset);
    rig.panels.setBevel(3, PanelBevel::Inset);
    // #x's panel is number 2 here, as the closing test shows. Activating #x raises the others, 1
    // and 3, and insets only its own.
    x.activated();
    EXPECT_EQ(rig.panels.bevel(1), PanelBevel::Raised);
    EXPECT_EQ(rig.panels.bevel(2), PanelBevel::Inset);
    EXPECT_EQ(rig.panels.bevel(3), PanelBevel::Raised);
}

TEST(ChannelWindow, ClosingWhileConnectedSendsOnePartAndRemovesThePanel) {
    ChannelRig rig;
    rig.connect();
    ChannelWindow& x = rig.open("#x");
    rig.open("#xy");
    // A line in the history, to show that closing empties it.
    x.history().add("typed");
    // Both the close request and the close run, yet only one PART goes out.
    x.closeRequested();
    x.closed();
    EXPECT_TRUE(x.history().empty());
    EXPECT_EQ(rig.socket().sent(), "PART #x\r\n");
    EXPECT_EQ(rig.panels.findPanel("#x"), 0);
    // Removing #x's panel moves #xy down to number 2 of 2.
    EXPECT_EQ(rig.panels.panelCount(), 2);
    EXPECT_EQ(rig.panels.panelText(2), "#xy");
}

TEST(ChannelWindow, ClosingWhileDisconnectedOrAfterLeavingSendsNothingButStillDropsThePanel) {
    ChannelRig rig;
    ChannelWindow& x = rig.open("#x");
    x.closeRequested();
    x.closed();
    // Not connected, so neither the socket nor the channel host gets a line.
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_TRUE(rig.channelHost.sent.empty());
    EXPECT_EQ(rig.panels.findPanel("#x"), 0);

    rig.connect();
    ChannelWindow& y = rig.open("#y");
    // After the window has left the channel, closing sends no PART even while connected.
    y.channelLeft();
    y.closed();
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_EQ(rig.panels.findPanel("#y"), 0);
}

TEST(ChannelWindow, PartNamesTheChannelByTheWindowsTagByteForByte) {
    ChannelRig rig;
    rig.connect();
    ChannelWindow& window = rig.open("#caf\xE9");
    window.frame().setCaption("Public Chat: #caf\xC3\xA9"); // however the caption reads
    window.closed();
    // The caption was given other bytes, yet the PART carries the name the window was opened with.
    EXPECT_EQ(rig.socket().sent(), "PART #caf\xE9\r\n");
}

TEST(ChannelWindow, RightClickOnANickActsOnTheBareNickWhileTheMenuIsOpen) {
    // One leading @, + or blank is dropped, and only one: "+@bob" keeps its @, and "max" stays as
    // it is.
    const std::pair<const char*, const char*> cases[] = {
        {"@bob", "bob"}, {"+@bob", "@bob"}, {"+lee", "lee"}, {" kim", "kim"}, {"max", "max"}};
    for (auto [entry, nick] : cases) {
        ChannelRig rig;
        ChannelWindow& window = rig.open("#x");
        rig.nickList(window).add(entry, 1);
        rig.nickList(window).select(0);
        std::string during;
        // The nick is read while the menu callback runs, because the shared target is empty again
        // once the menu returns.
        rig.channelHost.onNickMenu = [&] { during = rig.state.globalListMenu; };
        window.nickListButtonReleased(MouseButton::Right);
        EXPECT_EQ(rig.channelHost.nickMenus, 1) << entry;
        EXPECT_EQ(during, nick) << entry;
        EXPECT_EQ(rig.state.globalListMenu, "") << entry;
    }
}

TEST(ChannelWindow, NickListClicksWithoutASelectionDoNothing) {
    ChannelRig rig;
    ChannelWindow& window = rig.open("#x");
    // A value set elsewhere, to show that a click with nothing selected leaves it alone.
    rig.state.globalListMenu = "set by the toolbar";
    window.nickListButtonReleased(MouseButton::Right);
    window.nickListDoubleClicked();
    EXPECT_EQ(rig.channelHost.nickMenus, 0);
    EXPECT_TRUE(rig.channelHost.chats.empty());
    EXPECT_EQ(rig.state.globalListMenu, "set by the toolbar");

    // Any other button's release empties the target nick.
    window.nickListButtonReleased(MouseButton::Left);
    // A left release empties the target even with no selection.
    EXPECT_EQ(rig.state.globalListMenu, "");
}

TEST(ChannelWindow, DoubleClickChatsWithTheEntryAndRightClickOnTheViewOpensItsMenu) {
    ChannelRig rig;
    ChannelWindow& window = rig.open("#x");
    rig.nickList(window).add(" kim", 2);
    rig.nickList(window).select(0);
    window.nickListDoubleClicked();
    // The double click passes the entry as listed, leading blank included, unlike the right-click
    // menu, which strips it.
    EXPECT_EQ(rig.channelHost.chats, (std::vector<std::string>{" kim"}));

    window.viewButtonReleased(MouseButton::Left);
    // Only a right release on the view opens the channel menu.
    EXPECT_EQ(rig.channelHost.channelMenus, 0);
    window.viewButtonReleased(MouseButton::Right);
    EXPECT_EQ(rig.channelHost.channelMenus, 1);
}

} // namespace
