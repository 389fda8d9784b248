// The toolbar's "join" and "chat" buttons.
#include "StatusRig.h"

#include "app/ToolbarCommands.h"

#include <gtest/gtest.h>

using namespace parlox;
using app::ToolbarCommands;
using parlox::test::EngineRig;

namespace {

// The input box records each prompt as "text|title" and returns whatever `answer` holds; the chat
// callback records each nick that a chat window is opened for.
struct ToolbarRig : EngineRig {
    ToolbarCommands toolbar{channelHost, boxes,
                            [this](const std::string& text, const std::string& title) {
                                asked.push_back(text + "|" + title);
                                return answer;
                            },
                            [this](const std::string& nick) { chats.push_back(nick); }};
    // Empty until a test sets it, so the box acts as cancelled.
    std::optional<std::string> answer;
    std::vector<std::string> asked;
    std::vector<std::string> chats;
};

TEST(ToolbarJoin, TheAnswerGetsAHashAndIsJoinedWhenConnected) {
    // Each pair is the answer as typed and the line sent for it. A leading "#" is not doubled, an
    // empty answer still sends "JOIN #", and line breaks are dropped, so a typed second command
    // stays inside the channel name.
    const std::vector<std::pair<std::string, std::string>> cases{{"help", "JOIN #help\r\n"},
                                                                 {"#help", "JOIN #help\r\n"},
                                                                 {"", "JOIN #\r\n"},
                                                                 {"a\r\nQUIT", "JOIN #aQUIT\r\n"}};
    for (const auto& [answer, line] : cases) {
        ToolbarRig rig;
        rig.connect();
        rig.answer = answer;
        rig.toolbar.join();
        EXPECT_EQ(rig.socket().sent(), line) << answer;
        EXPECT_EQ(rig.asked,
                  std::vector<std::string>{"Enter name of the channel to join|Join a room!"});
    }
}

TEST(ToolbarJoin, CancelledOrNotConnectedSendsNothing) {
    // join asks before it checks the connection. A cancelled answer therefore shows nothing, even
    // though the rig is not connected.
    ToolbarRig rig;
    rig.toolbar.join(); // cancelled
    EXPECT_TRUE(rig.boxes.shown.empty());
    rig.answer = "help";
    rig.toolbar.join();
    EXPECT_EQ(rig.boxes.shown, std::vector<std::string>{"Connect first"});
    EXPECT_EQ(rig.socket().sent(), "");
}

// Unlike join, chat checks the connection before asking, so nothing is asked until connect() runs.
TEST(ToolbarChat, AsksOnlyWhenConnectedAndOpensAWindowForTheNick) {
    ToolbarRig rig;
    rig.answer = "amy";
    rig.toolbar.chat();
    EXPECT_EQ(rig.boxes.shown, std::vector<std::string>{"Connect first"});
    EXPECT_TRUE(rig.asked.empty());
    rig.connect();
    rig.toolbar.chat();
    EXPECT_EQ(rig.chats, std::vector<std::string>{"amy"});
    // A cancelled answer opens no chat window.
    rig.answer = std::nullopt;
    rig.toolbar.chat();
    EXPECT_EQ(rig.chats.size(), 1u);
}

} // namespace
