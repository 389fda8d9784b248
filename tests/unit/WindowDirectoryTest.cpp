#include "StatusRig.h"

#include <gtest/gtest.h>

using namespace parlox;
using parlox::test::StatusRig;

namespace {

TEST(WindowDirectory, OpensAChannelWindowOnceAndFindsItIgnoringCaseAndAsSubstring) {
    StatusRig rig;
    conversation::ChannelWindow* abc = rig.directory.channelWindow("#abc");
    ASSERT_NE(abc, nullptr);
    EXPECT_EQ(abc->frame().caption(), "Public Chat: #abc");
    EXPECT_EQ(abc->frame().tag(), "#abc");
    EXPECT_TRUE(abc->frame().visible());
    EXPECT_EQ(rig.directory.numberOf(*abc), 3);

    EXPECT_EQ(rig.directory.channelWindow("#ABC"), abc);
    EXPECT_EQ(rig.directory.channelWindow("#a"), abc); // the first tag that contains it
    EXPECT_EQ(rig.directory.count(), 4u);
    EXPECT_EQ(rig.panels.panelCount(), 2);
    EXPECT_EQ(rig.panels.panels().back().picture, platform::PanelPicture::Channel);

    EXPECT_EQ(rig.directory.channelWindow(""), nullptr);
    EXPECT_EQ(rig.directory.count(), 4u);
}

TEST(WindowDirectory, PrivateWindowsAreFoundByExactCaption) {
    StatusRig rig;
    conversation::PrivateWindow& bob = rig.directory.openPrivateWindow("bob", true);
    EXPECT_EQ(rig.directory.findPrivateWindow("bob"), &bob);
    EXPECT_EQ(rig.directory.findPrivateWindow("Bob"), nullptr);
    EXPECT_EQ(bob.frame().tag(), "bob");
    EXPECT_EQ(rig.panels.panels().back().picture, platform::PanelPicture::PrivateChat);

    conversation::PrivateWindow& untabbed = rig.directory.openPrivateWindow("Bob", false);
    EXPECT_EQ(untabbed.frame().tag(), "");
    EXPECT_EQ(rig.panels.panelCount(), 2);
}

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

TEST(WindowDirectory, NewChannelWindowIsMaximisedToTheMainWindowWhileChildrenAreMaximised) {
    StatusRig rig;
    rig.mainFrame.setGeometry({0, 0, 15000, 9000});
    rig.state.layout.childrenMaximized = true;
    conversation::ChannelWindow* window = rig.directory.channelWindow("#x");
    EXPECT_EQ(window->frame().showState(), platform::ShowState::Maximized);
    EXPECT_EQ(window->frame().geometry().width, 15000);
    EXPECT_EQ(window->frame().geometry().height, 9000);
    EXPECT_TRUE(window->frame().visible());
}

TEST(WindowDirectory, ScanAndNumbersFollowClosedWindows) {
    StatusRig rig;
    auto* a = rig.directory.channelWindow("#a");
    rig.directory.openPrivateWindow("kim", true);
    auto* b = rig.directory.channelWindow("#b");
    EXPECT_EQ(rig.directory.channelScan(), (std::vector<conversation::ChannelWindow*>{a, b}));
    rig.directory.remove(*a);
    EXPECT_EQ(rig.directory.numberOf(*b), 4);
    EXPECT_EQ(rig.directory.channelScan(), (std::vector<conversation::ChannelWindow*>{b}));
}

} // namespace
