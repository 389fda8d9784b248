// The nick menu's commands: the lines each sends for the nick and the channel.
#include "StatusRig.h"

#include "app/NickMenu.h"

#include <gtest/gtest.h>

using namespace parlox;
using app::NickCommand;
using parlox::test::EngineRig;

namespace {

// Builds the menu on the engine's commands and channel host, with three callbacks: one records
// each nick a chat is opened for, one returns answer as the reply when a nick must be asked for,
// and a clock fixed at 1700000000 so the Ping line can be matched exactly.
struct NickMenuRig : EngineRig {
    app::NickMenu menu{{engine.commands(), channelHost,
                        [this](const std::string& nick) { chats.push_back(nick); },
                        [this] { return answer; }, [] { return std::int64_t{1700000000}; }}};
    // Nicks handed to the chat callback, in call order.
    std::vector<std::string> chats;
    // Left empty, the question for a missing nick counts as cancelled, so nothing is sent.
    std::optional<std::string> answer;
};

TEST(NickMenu, EachCommandSendsItsLineForTheNickAndTheChannel) {
    const std::vector<std::pair<NickCommand, std::string>> cases{
        {NickCommand::Op, "Mode #x +o amy\r\n"},
        {NickCommand::DeOp, "Mode #x -o amy\r\n"},
        {NickCommand::Voice, "Mode #x +v amy\r\n"},
        {NickCommand::Devoice, "Mode #x -v amy\r\n"},
        {NickCommand::Ban, "Mode #x +b amy\r\n"},
        {NickCommand::Kick, "KICK #x amy\r\n"},
        {NickCommand::Who, "who amy\r\n"},
        {NickCommand::Whois, "whois amy\r\n"},
        {NickCommand::WhoWas, "whois amy\r\n"},
        {NickCommand::IsOn, "ison amy\r\n"},
        {NickCommand::Info, ""},
        {NickCommand::Ping, "PRIVMSG amy :\x01PING 1700000000\x01\r\n"},
        {NickCommand::Version, "PRIVMSG amy :\x01VERSION\x01\r\n"},
        {NickCommand::Time, "PRIVMSG amy :\x01TIME\x01\r\n"},
        {NickCommand::Finger, "PRIVMSG amy :\x01"
                              "FINGER\x01\r\n"},
    };
    // A fresh, connected rig for each command, so sent() holds that command's line alone; Info
    // expects no line at all.
    for (const auto& [command, line] : cases) {
        NickMenuRig rig;
        rig.connect();
        rig.menu.run(command, "amy", "#x");
        EXPECT_EQ(rig.socket().sent(), line) << static_cast<int>(command);
    }
}

TEST(NickMenu, ChatOpensAWindowAndTimeAsksForAMissingNick) {
    NickMenuRig rig;
    rig.connect();
    rig.menu.run(NickCommand::Chat, "amy", "#x");
    EXPECT_EQ(rig.chats, std::vector<std::string>{"amy"});

    rig.menu.run(NickCommand::Time, "", "#x"); // the question cancelled
    EXPECT_EQ(rig.socket().sent(), "");
    // With an answer given, the asked-for nick stands in for the empty one and the query goes to
    // it.
    rig.answer = "kim";
    rig.menu.run(NickCommand::Time, "", "#x");
    EXPECT_EQ(rig.socket().sent(), "PRIVMSG kim :\x01TIME\x01\r\n");
}

// Without connect(), the CTCP queries drop silently, even Time, which would otherwise ask for a
// nick. A channel command such as Op shows one "Connect first" box and also sends nothing.
TEST(NickMenu, NotConnectedCtcpQueriesSendAndShowNothingWhileCommandsSayConnectFirst) {
    NickMenuRig rig;
    rig.menu.run(NickCommand::Ping, "amy", "#x");
    rig.menu.run(NickCommand::Time, "", "#x");
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_TRUE(rig.boxes.shown.empty());
    rig.menu.run(NickCommand::Op, "amy", "#x");
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_EQ(rig.boxes.shown, std::vector<std::string>{"Connect first"});
}

// The result should equal the UTC seconds plus the zone's offset in tm_gmtoff, for example about
// now + 3600 at UTC+1. The two-second margin covers the clock ticking between the reads.
TEST(NickMenu, LocalSecondsAreTheLocalClockReadAsUtc) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::int64_t seconds = app::NickMenu::localSecondsNow();
    EXPECT_NEAR(static_cast<double>(seconds - now), static_cast<double>(local.tm_gmtoff), 2.0);
}

} // namespace
