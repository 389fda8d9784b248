/*
 * Checks the frame logic behind the main window. It covers what load does and in which order,
 * connecting on start, the low-resolution notice, and asking before a close or exit while
 * connected. It also covers restoring, cascading and tiling window sizes, and toggling the show
 * options. Each test builds a status rig and adds a recording host and scripted message boxes. The
 * host appends the name of every call it gets to calls, so a test can check both which host steps
 * ran and their order. The geometry helpers cascadeRects and tileRects are free functions, tested
 * on bare numbers.
 */
#include "StatusRig.h"

#include "app/Frame.h"

#include <gtest/gtest.h>

using namespace parlox;
using parlox::test::StatusRig;
using platform::ShowState;
using platform::TwipsRect;

namespace {

// Records each host call by name. screenHeight answers with height, which is 768 unless a test
// changes it, and the setters keep the last value given.
class RecordingFrameHost : public app::FrameHost {
public:
    int screenHeight() override {
        calls.push_back("screenHeight");
        return height;
    }
    void setBlueNickChecked(bool checked) override {
        calls.push_back("setBlueNickChecked");
        blueNick = checked;
    }
    void setShowChecks(const state::ShowOptions& show) override {
        calls.push_back("setShowChecks");
        shown = show;
    }
    void startConnecting() override { calls.push_back("startConnecting"); }
    void showConnectDialog() override { calls.push_back("showConnectDialog"); }
    void endProgram() override { calls.push_back("endProgram"); }

    int height = 768;
    bool blueNick = false;
    std::optional<state::ShowOptions> shown;
    std::vector<std::string> calls;
};

struct FrameRig : StatusRig {
    RecordingFrameHost frameHost;
    platform::ScriptedMessageBoxes boxes;
    // Declared after boxes and frameHost, so both exist when the frame logic is built from them
    // and from the rig's state, settings, directory and status.
    app::Frame frameLogic{state, settings, boxes, directory, status, frameHost};
};

TEST(Frame, LoadRunsItsStepsInOrderAndWaitsForTheConnectDialogBeforeTheScreenCheck) {
    FrameRig rig;
    rig.frame.setGeometry({30, 45, 100, 100});
    rig.settings.write("fonts", "nickblue", "False");
    rig.settings.write("show", "leave", "True");
    rig.settings.write("show", "kick", "0");
    // Only join is left unwritten and comes back on; kick written as "0" reads as off.
    rig.frameLogic.load();

    // The connect dialog is shown before the screen height is read, and the show checks are set
    // last.
    EXPECT_EQ(rig.frameHost.calls,
              (std::vector<std::string>{"setBlueNickChecked", "showConnectDialog", "screenHeight",
                                        "setShowChecks"}));
    EXPECT_FALSE(rig.frameHost.blueNick);
    EXPECT_FALSE(rig.state.fonts.nickBlue);
    // The status window keeps its place and takes its start-up size.
    EXPECT_EQ(rig.frame.geometry(), (TwipsRect{30, 45, 10350, 4575}));
    EXPECT_TRUE(rig.frame.visible());
    ASSERT_TRUE(rig.frameHost.shown);
    EXPECT_TRUE(rig.frameHost.shown->join);
    EXPECT_TRUE(rig.frameHost.shown->leave);
    EXPECT_FALSE(rig.frameHost.shown->kick);
    EXPECT_TRUE(rig.state.show.leave);
    // At the default height of 768 no message box is shown.
    EXPECT_TRUE(rig.boxes.shown.empty());
}

TEST(Frame, ConnectOnStartShowsOnlyStartingConnectionAndOpensNoDialog) {
    FrameRig rig;
    rig.settings.write("show", "chkstart", "True");
    // status.load writes the welcome line; after the frame's load, only the starting line is in
    // the view.
    rig.status.load(settings::SettingsReader(rig.settings)); // the welcome line
    rig.frameLogic.load();
    EXPECT_TRUE(rig.state.connection.connectOnStart);
    EXPECT_EQ(rig.view.plainText(), "Starting connection...");
    EXPECT_EQ(std::count(rig.frameHost.calls.begin(), rig.frameHost.calls.end(), "startConnecting"),
              1);
    EXPECT_EQ(
        std::count(rig.frameHost.calls.begin(), rig.frameHost.calls.end(), "showConnectDialog"), 0);
}

TEST(Frame, OnlyAScreenExactly480PixelsHighGetsTheResolutionMessage) {
    for (int height : {480, 600, 400}) {
        FrameRig rig;
        rig.frameHost.height = height;
        rig.frameLogic.load();
        // Only 480 gets the notice: 400, lower still, gets none, just like 600.
        if (height == 480)
            EXPECT_EQ(rig.boxes.shown,
                      (std::vector<std::string>{"Parlox is never designed to run on 640 x "
                                                "480.Please change your resolution to 800 x 600 "
                                                "or higher"}));
        else
            EXPECT_TRUE(rig.boxes.shown.empty()) << height;
    }
}

TEST(Frame, CloseAsksOnlyWhenTheUserClosesWhileConnected) {
    struct Case {
        bool connected;
        app::CloseReason reason;
        bool answer;
        bool asked;
        bool cancelled;
    };
    // The columns are: connected, close reason, the user's answer, whether a box is shown, and
    // whether the close is cancelled. Only a user close while connected asks, and only a "No"
    // cancels.
    const Case cases[] = {
        {true, app::CloseReason::User, false, true, true},
        {true, app::CloseReason::User, true, true, false},
        {false, app::CloseReason::User, false, false, false},
        {true, app::CloseReason::Other, false, false, false},
    };
    for (const Case& c : cases) {
        FrameRig rig;
        if (c.connected)
            rig.connect();
        rig.boxes.answer = c.answer;
        EXPECT_EQ(rig.frameLogic.closeRequested(c.reason), c.cancelled);
        EXPECT_EQ(rig.boxes.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(rig.boxes.shown[0],
                      "Parlox is currently connected to server.You still want to quit?");
        }
        // The program ended when endProgram is the host's last call.
        const bool ended =
            !rig.frameHost.calls.empty() && rig.frameHost.calls.back() == "endProgram";
        EXPECT_EQ(ended, !c.cancelled);
        // The others see the quit message, not a broken connection.
        EXPECT_EQ(rig.socket().sent(), c.connected && ended ? "QUIT :Parlox\r\n" : "");
    }
}

// Exit is the user's close: asked while connected, and the quit message is the option's.
TEST(Frame, ExitAsksWhileConnectedAndQuitsWithTheMessage) {
    FrameRig rig;
    rig.connect();
    rig.state.connection.quitMessage = "off to bed";
    rig.boxes.answer = false;
    // The answer "No" leaves the host untouched and sends nothing; the same exit answered "Yes"
    // ends the program after sending QUIT with the set message.
    rig.frameLogic.exitall();
    EXPECT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_TRUE(rig.frameHost.calls.empty());
    EXPECT_EQ(rig.socket().sent(), "");
    rig.boxes.answer = true;
    rig.frameLogic.exitall();
    EXPECT_EQ(rig.frameHost.calls, (std::vector<std::string>{"endProgram"}));
    EXPECT_EQ(rig.socket().sent(), "QUIT :off to bed\r\n");
}

// Two channel windows and a private one, moved about and in every state.
struct RestoreRig : FrameRig {
    RestoreRig() {
        a = directory.channelWindow("#a");
        b = directory.channelWindow("#b");
        kim = &directory.openPrivateWindow("kim", true);
        // Load stored the design size of channel windows.
        a->frame().setGeometry({10, 20, 3000, 2000});
        a->frame().setShowState(ShowState::Minimized);
        b->frame().setGeometry({40, 50, 4000, 3000});
        b->frame().setShowState(ShowState::Maximized);
        kim->frame().setGeometry({0, 0, 5000, 5000});
        kim->frame().setShowState(ShowState::Maximized);
        // The status window starts at its start-up size, unlike the restored size of 9270 by 5820.
        frame.setGeometry({0, 0, 10350, 4575});
    }
    conversation::ChannelWindow* a;
    conversation::ChannelWindow* b;
    conversation::PrivateWindow* kim;
};

TEST(Frame, RestoreAllWithAnUnknownCaptionGivesStatusAndChannelWindowsTheSavedSize) {
    RestoreRig rig;
    // These layout sizes are what restoreAll gives; the asserts pin them so the expected
    // rectangles below follow from them.
    ASSERT_EQ(rig.state.layout.childWidth, 9270);
    ASSERT_EQ(rig.state.layout.childHeight, 5820);
    // "nothing" is no window's caption, so every status and channel window is resized and each
    // keeps its left and top. For example, #a stays at 10, 20 but becomes 9270 by 5820.
    rig.frameLogic.restoreAll("nothing");
    EXPECT_EQ(rig.frame.geometry(), (TwipsRect{0, 0, 9270, 5820}));
    EXPECT_EQ(rig.a->frame().geometry(), (TwipsRect{10, 20, 9270, 5820}));
    EXPECT_EQ(rig.b->frame().geometry(), (TwipsRect{40, 50, 9270, 5820}));
    // Every window is made normal, but only status and channel windows are resized.
    EXPECT_EQ(rig.a->frame().showState(), ShowState::Normal);
    EXPECT_EQ(rig.b->frame().showState(), ShowState::Normal);
    EXPECT_EQ(rig.kim->frame().showState(), ShowState::Normal);
    EXPECT_EQ(rig.kim->frame().geometry(), (TwipsRect{0, 0, 5000, 5000}));
    EXPECT_EQ(rig.mainFrame.geometry(), TwipsRect{}); // the main window itself is left alone
}

TEST(Frame, RestoreAllLeavesTheCallersWindowItsSizeAndDoesNothingWhileChildrenAreMaximized) {
    RestoreRig rig;
    // The caller's caption names #b: it is made normal but keeps 4000 by 3000, while #a still gets
    // the saved size.
    rig.frameLogic.restoreAll("Public Chat: #b");
    EXPECT_EQ(rig.b->frame().geometry(), (TwipsRect{40, 50, 4000, 3000}));
    EXPECT_EQ(rig.b->frame().showState(), ShowState::Normal);
    EXPECT_EQ(rig.a->frame().geometry(), (TwipsRect{10, 20, 9270, 5820}));

    RestoreRig maximized;
    // With children maximized, restoreAll changes nothing: sizes and show states stay as the rig
    // set them.
    maximized.state.layout.childrenMaximized = true;
    maximized.frameLogic.restoreAll("nothing");
    EXPECT_EQ(maximized.a->frame().geometry(), (TwipsRect{10, 20, 3000, 2000}));
    EXPECT_EQ(maximized.a->frame().showState(), ShowState::Minimized);
    EXPECT_EQ(maximized.b->frame().showState(), ShowState::Maximized);
    EXPECT_EQ(maximized.frame.geometry(), (TwipsRect{0, 0, 10350, 4575}));
}

TEST(Frame, ShowEntriesAndBlueNickFlipAndAreWrittenAtOnce) {
    FrameRig rig;
    // flipShow returns the new value. join and nick changes start on and go off; leave starts off
    // and goes on.
    EXPECT_FALSE(rig.frameLogic.flipShow(app::ShowEntry::Join));
    EXPECT_TRUE(rig.frameLogic.flipShow(app::ShowEntry::Leave));
    EXPECT_FALSE(rig.frameLogic.flipShow(app::ShowEntry::NickChange));
    EXPECT_FALSE(rig.state.show.join);
    EXPECT_TRUE(rig.state.show.leave);
    EXPECT_EQ(rig.settings.read("show", "join", ""), "False");
    EXPECT_EQ(rig.settings.read("show", "leave", ""), "True");
    EXPECT_EQ(rig.settings.read("show", "nickchange", ""), "False");
    EXPECT_TRUE(rig.frameLogic.flipShow(app::ShowEntry::Join));
    EXPECT_EQ(rig.settings.read("show", "join", ""), "True");
    // Only flipped entries are written; mode was never flipped, so it has no key.
    EXPECT_FALSE(rig.settings.contains("show", "mode"));
}

TEST(Frame, CascadeGivesEachWindowItsSizeOneStepFurtherAndStartsAgainWhenOneWouldNotFit) {
    const std::vector<TwipsRect> sizes{{0, 0, 60, 40}, {0, 0, 60, 40}, {0, 0, 60, 40}};
    // In an area 100 wide and 60 high with a step of 10, the windows go to 0, 10 and 20 from the
    // corner.
    EXPECT_EQ(app::cascadeRects(sizes, 100, 60, 10),
              (std::vector<TwipsRect>{{0, 0, 60, 40}, {10, 10, 60, 40}, {20, 20, 60, 40}}));
    // The fourth would stick out at the bottom: back to the corner.
    std::vector<TwipsRect> four = sizes;
    four.push_back({0, 0, 60, 40});
    // A fourth window at 30, 30 would reach 30 + 40 = 70, past the height of 60, so it goes back
    // to 0, 0.
    EXPECT_EQ(app::cascadeRects(four, 100, 60, 10).back(), (TwipsRect{0, 0, 60, 40}));
    // Larger than the area: cut to it, at the corner.
    EXPECT_EQ(app::cascadeRects({{0, 0, 500, 30}, {0, 0, 500, 30}}, 100, 60, 10),
              (std::vector<TwipsRect>{{0, 0, 100, 30}, {0, 0, 100, 30}}));
}

TEST(Frame, NormalSizesAreTheCommonChannelSizeAndThePrivateWindowsOpeningSize) {
    FrameRig rig;
    EXPECT_EQ(rig.frameLogic.normalSize(rig.status),
              (TwipsRect{0, 0, app::Frame::StatusWindowWidth, app::Frame::StatusWindowHeight}));
    auto* channel = rig.directory.channelWindow("#a");
    channel->frame().setGeometry({0, 0, 100, 100}); // a bare title bar
    // Even with its frame shrunk to 100 by 100, the channel window's normal size is the common
    // 9270 by 5820. Once a channel window exists, the status window takes that size too.
    EXPECT_EQ(rig.frameLogic.normalSize(*channel), (TwipsRect{0, 0, 9270, 5820}));
    EXPECT_EQ(rig.frameLogic.normalSize(rig.status), (TwipsRect{0, 0, 9270, 5820}));
    auto& kim = rig.directory.openPrivateWindow("kim", true);
    kim.frame().setGeometry({0, 0, 100, 100});
    // A private window's normal size is its opening size, whatever its frame now holds.
    EXPECT_EQ(rig.frameLogic.normalSize(kim),
              (TwipsRect{0, 0, conversation::PrivateWindow::NormalSize.width,
                         conversation::PrivateWindow::NormalSize.height}));
}

TEST(Frame, TilingSharesTheAreaAndGivesTheRestToTheLastWindow) {
    using app::Tiling;
    // 50 / 3 rounds down to 16 for each band, and the last band gets 50 - 32 = 18.
    EXPECT_EQ(app::tileRects(3, 100, 50, Tiling::Horizontal),
              (std::vector<TwipsRect>{{0, 0, 100, 16}, {0, 16, 100, 16}, {0, 32, 100, 18}}));
    // 101 / 2 gives 50, and the last column, starting at 50, takes the remaining 51.
    EXPECT_EQ(app::tileRects(2, 101, 50, Tiling::Vertical),
              (std::vector<TwipsRect>{{0, 0, 50, 50}, {50, 0, 51, 50}}));
    EXPECT_TRUE(app::tileRects(0, 100, 50, Tiling::Vertical).empty());
}

} // namespace
