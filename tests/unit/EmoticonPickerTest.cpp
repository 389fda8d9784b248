// The emoticon picker: which window it types into, and what.
#include "StatusRig.h"

#include "conversation/ChatOpener.h"
#include "conversation/EmoticonPicker.h"

#include <gtest/gtest.h>

using namespace parlox;
using parlox::test::EngineRig;

namespace {

// An engine rig whose own nick is "lee", with a channel window for "#x". The chat opener and the
// picker are built on the same directory, so the picker can reach any window the rig opens.
struct PickerRig : EngineRig {
    PickerRig() {
        connection.setNicko("lee");
        channel = directory.channelWindow("#x");
    }
    // Every input line in these tests is taken to be a memory input line; the cast gives access to
    // its text, caret and focus.
    platform::MemoryInputLine& input(conversation::DirectoryWindow& window) {
        return static_cast<platform::MemoryInputLine&>(*window.inputLine());
    }
    conversation::ChannelWindow* channel = nullptr;
    conversation::ChatOpener chats{directory, panels, state};
    conversation::EmoticonPicker picker{directory};
};

TEST(EmoticonPicker, APictureTypesItsFirstShorthandAtTheEndOfTheOpenersInputLine) {
    PickerRig rig;
    rig.channel->emoticonButtonClicked();
    ASSERT_EQ(rig.channelHost.pickersOpened, std::vector<std::string>{"Public Chat: #x"});
    // The host was asked to open the picker with the window's caption; handing that caption to
    // opened is what ties the picker to the window.
    rig.picker.opened(rig.channelHost.pickersOpened.back());

    rig.picker.pasteicon(1);
    EXPECT_EQ(rig.input(*rig.channel).text(), ":)");
    EXPECT_EQ(rig.socket().sent(), "") << "sent only on Enter";
    EXPECT_EQ(rig.input(*rig.channel).focused(), 1);

    rig.input(*rig.channel).setText("hi");
    rig.input(*rig.channel).setCaret(0);
    rig.picker.pasteicon(13);
    EXPECT_EQ(rig.input(*rig.channel).text(), "hiXD");
    // The caret was put at 0, yet "XD" lands after "hi", and the caret ends at 2 + 2 = 4.
    EXPECT_EQ(rig.input(*rig.channel).caret(), 4u) << "the caret at the end";
    for (int picture : {6, 16})
        rig.picker.pasteicon(picture);
    EXPECT_EQ(rig.input(*rig.channel).text(), "hiXD:-)):-ozzzZZ");
}

TEST(EmoticonPicker, TheLastOpenerGetsThePictureAndAClosedOneNothing) {
    PickerRig rig;
    conversation::PrivateWindow& kim = rig.chats.chatwith("kim");
    rig.picker.opened(rig.channel->frame().caption());
    rig.picker.opened(kim.frame().caption());
    rig.picker.pasteicon(4);
    EXPECT_EQ(rig.input(kim).text(), ";)");
    EXPECT_EQ(rig.input(*rig.channel).text(), "");

    // Every window with the caption gets it.
    conversation::PrivateWindow& kimAgain = rig.directory.openPrivateWindow("kim", true);
    rig.picker.pasteicon(2);
    EXPECT_EQ(rig.input(kim).text(), ";):(");
    EXPECT_EQ(rig.input(kimAgain).text(), ":(");

    // No window has the caption "lea", so the picture goes nowhere and kim's line keeps ";):(".
    rig.picker.opened("lea");
    rig.picker.pasteicon(1);
    EXPECT_EQ(rig.input(kim).text(), ";):(");
}

} // namespace
