// Messages that name the user: found as whole words by IRC's case rules, shown highlighted,
// marked on their window's panel and told by a notification while the user looks elsewhere.
#include "StatusRig.h"

#include "irc/Mentions.h"
#include "platform/memory/MemoryNotifier.h"

#include <gtest/gtest.h>

using namespace parlox;
using parlox::test::EngineRig;

namespace {

TEST(Mentions, AreWholeWordsByIrcCaseRules) {
    const std::vector<std::string> words{"parlox", "c++"};
    const std::pair<const char*, bool> cases[] = {
        {"kim: are you there?", true},
        {"hey KIM", true},
        {"@kim look", true},
        {"\x02kim\x02 bold", true},
        {"kimberly is here", false},
        {"akim said", false},
        {"kim_ is someone else", false},
        {"who uses Parlox?", true},
        {"parloxes", false},
        {"I like c++, you?", true},
        {"", false},
    };
    for (const auto& [text, named] : cases)
        EXPECT_EQ(irc::mentions(text, "kim", words), named) << text;
    // "[" and "{" are the same letter to IRC.
    EXPECT_TRUE(irc::mentions("hi {kim}", "[kim]"));
    EXPECT_EQ(irc::highlightWords(" parlox, c++,,kim "),
              (std::vector<std::string>{"parlox", "c++", "kim"}));
}

struct MentionRig : EngineRig {
    MentionRig() {
        connect();
        connection.setNicko("kim");
        engine.delivery().setNotifier(&notifier);
        receive(":kim!k@h JOIN :#a\r\n");
    }
    platform::PanelActivity activity(const std::string& panel) {
        return panels.activity(panels.findPanel(panel));
    }
    platform::MemoryNotifier notifier;
};

TEST(Mentions, MarkThePanelHighlightTheSenderAndNotify) {
    MentionRig rig;
    conversation::ChannelWindow& channel = *rig.channel("#a");
    rig.receive(":lee!l@h PRIVMSG #a :just chatting\r\n");
    EXPECT_EQ(rig.activity("#a"), platform::PanelActivity::Message);
    EXPECT_TRUE(rig.notifier.shown.empty());

    rig.receive(":lee!l@h PRIVMSG #a :kim, lunch?\r\n");
    EXPECT_EQ(rig.activity("#a"), platform::PanelActivity::Mention);
    ASSERT_EQ(rig.notifier.shown.size(), 1u);
    EXPECT_EQ(rig.notifier.shown[0].title, "lee in #a");
    EXPECT_EQ(rig.notifier.shown[0].text, "<lee> kim, lunch?");
    EXPECT_FALSE(rig.notifier.shown[0].windowActive);
    const auto& items = static_cast<platform::MemoryRichTextView&>(channel.conversation()).items();
    const auto sender = std::find_if(items.begin(), items.end(), [](const auto& item) {
        return item.text == "<lee>" && item.style.background.has_value();
    });
    ASSERT_NE(sender, items.end()) << "the sender of the mention is highlighted";
    EXPECT_TRUE(sender->style.bold);

    // A later plain message does not hide the mention; looking at the window clears both.
    rig.receive(":lee!l@h PRIVMSG #a :anyway\r\n");
    EXPECT_EQ(rig.activity("#a"), platform::PanelActivity::Mention);
    channel.activated();
    EXPECT_EQ(rig.activity("#a"), platform::PanelActivity::None);

    // While the user looks at the window the panel stays as it is, and the notifier is told
    // the window is active (it decides with the program's focus).
    rig.receive(":lee!l@h PRIVMSG #a :\x01"
                "ACTION pokes kim\x01\r\n");
    EXPECT_EQ(rig.activity("#a"), platform::PanelActivity::None);
    ASSERT_EQ(rig.notifier.shown.size(), 2u);
    EXPECT_TRUE(rig.notifier.shown[1].windowActive);
    EXPECT_EQ(rig.notifier.shown[1].text, "lee pokes kim");
}

TEST(Mentions, HighlightWordsPrivateMessagesAndTheOption) {
    MentionRig rig;
    rig.state.highlight.words = {"parlox"};
    rig.receive(":lee!l@h PRIVMSG #a :Parlox 2.0 is out\r\n");
    EXPECT_EQ(rig.activity("#a"), platform::PanelActivity::Mention);
    rig.receive(":lee!l@h PRIVMSG kim :psst\r\n");
    ASSERT_EQ(rig.notifier.shown.size(), 2u);
    EXPECT_EQ(rig.notifier.shown[1].title, "Private message from lee");
    EXPECT_EQ(rig.notifier.shown[1].text, "psst");

    rig.state.highlight.notify = false;
    rig.receive(":lee!l@h PRIVMSG #a :kim?\r\n:lee!l@h PRIVMSG kim :again\r\n");
    EXPECT_EQ(rig.notifier.shown.size(), 2u);
}

} // namespace
