#include "StatusRig.h"
#include "session/LineQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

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

// A bouncer's burst of the user's JOINs: each turn of the event loop opens the windows that fit
// in the time budget, and the PING behind them is answered once they are all open. Here every
// reading of the clock is a little over a third of the budget later, so three lines fit in a turn.
TEST(ProtocolEngine, ABurstOfOwnJoinsOpensWindowsInSlicesAndThePingFollowsThem) {
    EngineRig rig;
    rig.state.connection.nick = "kim";
    rig.connect();
    rig.receive(":srv 001 kim :Welcome\r\n");
    rig.socket().clearSent();
    std::chrono::steady_clock::time_point now;
    rig.connection.setClock([&] {
        return now += parlox::session::LineQueue::Budget / 3 + std::chrono::milliseconds(1);
    });
    std::string burst;
    for (int i = 0; i < 10; ++i)
        burst += ":kim!k@h JOIN :#c" + std::to_string(i) + "\r\n";
    rig.receive(burst + "PING :after\r\n");
    EXPECT_NE(rig.channel("#c2"), nullptr);
    EXPECT_EQ(rig.channel("#c3"), nullptr);
    int turns = 1;
    const auto ponged = [&] { return rig.socket().sent().find("PONG") != std::string::npos; };
    while (!ponged() && rig.nextTurnTimer().fire()) {
        ++turns;
        ASSERT_LT(turns, 100);
        for (int i = 0; i < 10; ++i) // windows open in order, none skipped
            if (rig.channel("#c" + std::to_string(i)) == nullptr) {
                EXPECT_EQ(rig.channel("#c" + std::to_string(i + 1)), nullptr) << i;
                break;
            }
    }
    EXPECT_EQ(turns, 4); // 3, 3, 3, then the last JOIN and the PING
    EXPECT_TRUE(rig.socket().sent().ends_with("PONG after\r\n")) << rig.socket().sent();
    EXPECT_NE(rig.channel("#c9"), nullptr);
    EXPECT_FALSE(rig.nextTurnTimer().enabled());
}
