#include "StatusRig.h"

#include <gtest/gtest.h>

using parlox::test::EngineRig;

// One registration as a server sends it, through framing, dispatch, delivery and membership.
TEST(ProtocolEngine, RegistrationJoinAndNamesReachTheirWindows) {
    EngineRig rig;
    rig.state.connection.nick = "kim";
    rig.state.connection.channel = "#a";
    rig.connect();
    rig.receive(":srv 001 kim :Welcome\r\n:srv 003 kim :created\r\n:srv 375 kim :- motd\r\n");
    EXPECT_EQ(rig.socket().sent(), "join #parlox,#a\r\n");
    rig.receive(
        ":kim!k@h JOIN :#a\r\n:srv 353 kim = #a :@kim +lee max\r\n:srv 366 kim #a :End\r\n");
    ASSERT_NE(rig.channel("#a"), nullptr);
    EXPECT_EQ(rig.channel("#a")->nickList().header(), "Users: 3");
    EXPECT_EQ(rig.channel("#a")->conversation().plainText(), "kim has joined #a\r\n");
    EXPECT_NE(rig.view.plainText().find("- motd\n"), std::string::npos);
}

// Every engine test checks that no box waits for the user while a server line is handled; this
// is the check at work.
TEST(ProtocolEngine, AModalBoxWhileALineIsHandledIsCaught) {
    EngineRig rig;
    rig.connect();
    rig.status.setLineHandler([&](const parlox::irc::Message&) { rig.boxes.inform("inside"); });
    rig.receive(":srv NOTICE kim :hello\r\n");
    rig.boxes.inform("outside");
    EXPECT_EQ(rig.boxes.modalWhileForbidden, std::vector<std::string>{"inside"});
    rig.boxes.modalWhileForbidden.clear(); // seen: the rig's own check passes
}
