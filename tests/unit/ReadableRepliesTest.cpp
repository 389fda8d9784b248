// The server's answers to the user's commands, as the sentences shown where the user looks.
#include "StatusRig.h"

#include "session/ReadableReplies.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace parlox;
using parlox::test::EngineRig;

namespace {

TEST(ReadableReplies, SayWhatTheServerAnswered) {
    // With the time zone set to UTC, the signon time formats the same on every machine. setenv and
    // tzset are POSIX calls.
    setenv("TZ", "UTC", 1);
    tzset();
    // Each raw line is parsed as an irc::Message and turned into the sentence the user sees. The
    // cases cover WHOIS, away, invite, topic and error replies.
    const std::pair<const char*, const char*> cases[] = {
        {":srv 311 kim lee ~l host.example * :Lee Real", "lee is ~l@host.example (Lee Real)"},
        {":srv 312 kim lee irc.example :A server", "lee is on irc.example (A server)"},
        {":srv 319 kim lee :@#a +#b #c", "lee is on @#a +#b #c"},
        {":srv 317 kim lee 3725 1797288070 :seconds idle, signon time",
         "lee has been idle 1 h 2 min, signed on Mon Dec 14 22:41:10 2026"},
        {":srv 317 kim lee 9 :seconds idle", "lee has been idle 9 s"},
        {":srv 330 kim lee leeacct :is logged in as", "lee is logged in as leeacct"},
        {":srv 313 kim lee :is an IRC operator", "lee is an IRC operator"},
        {":srv 318 kim lee :End of WHOIS list", "End of WHOIS list"},
        {":srv 301 kim lee :gone for lunch", "lee is away: gone for lunch"},
        {":srv 306 kim :You have been marked as being away", "You have been marked as being away"},
        {":srv 341 kim lee #a", "Inviting lee to #a"},
        {":srv 331 kim #a :No topic is set", "#a: No topic is set"},
        {":lee!l@h INVITE kim :#a", "lee invites you to #a"},
        {":srv 403 kim #nowhere :No such channel", "#nowhere: No such channel"},
        {":srv 482 kim #a :You're not channel operator", "#a: You're not channel operator"},
        {":srv 461 kim TOPIC :Syntax error", "TOPIC: Syntax error"},
        {":srv 421 kim FOO :Unknown command", "FOO: Unknown command"},
    };
    for (const auto& [line, shown] : cases) {
        std::optional<session::ReadableReply> reply = session::readableReply(irc::Message(line));
        ASSERT_TRUE(reply.has_value()) << line;
        EXPECT_EQ(reply->text, shown) << line;
        // Lines containing " 4" are the 4xx replies (403, 482, 461 and 421), and only those are
        // flagged as errors.
        EXPECT_EQ(reply->error, std::string(line).find(" 4") != std::string::npos) << line;
    }
    // Lines with no sentence give an empty optional.
    for (const char* other : {":srv 372 kim :- motd", ":srv 005 kim NICKLEN=9 :are supported",
                              ":srv 366 kim #a :End of NAMES list", ":lee!l@h PART #a"})
        EXPECT_FALSE(session::readableReply(irc::Message(other)).has_value()) << other;
}

TEST(ReadableReplies, DurationsShowTheirTwoLargestUnits) {
    EXPECT_EQ(session::durationText(0), "0 s");
    EXPECT_EQ(session::durationText(59), "59 s");
    // Exactly 60 seconds shows as "1 min", with no "0 s" after it.
    EXPECT_EQ(session::durationText(60), "1 min");
    // Three days and five seconds show only "3 d": the hours are zero, and seconds would be a
    // third unit.
    EXPECT_EQ(session::durationText(3 * 86400 + 5), "3 d");
    // 86400 + 7200 + 61 is 1 d 2 h 1 min 1 s. The two largest units give "1 d 2 h", just as 3725 s
    // in the WHOIS case gives "1 h 2 min".
    EXPECT_EQ(session::durationText(86400 + 7200 + 61), "1 d 2 h");
}

TEST(ReadableReplies, AreShownInTheActiveWindowAndKeptInTheStatusWindow) {
    EngineRig rig;
    rig.connect();
    rig.connection.setNicko("kim");
    rig.receive(":kim!k@h JOIN :#a\r\n");
    platform::RichTextView& channel = rig.channel("#a")->conversation();
    // Replies are shown in whatever view dispatcherHost.activeView points to, here the channel.
    rig.dispatcherHost.activeView = &channel;
    rig.receive(":srv 301 kim lee :gone for lunch\r\n"
                ":srv 482 kim #a :You're not channel operator\r\n"
                ":lee!l@h NOTICE kim :psst\r\n"
                ":srv NOTICE kim :*** server notice\r\n"
                ":lee!l@h NOTICE #a :hello channel\r\n");
    // The server's own NOTICE is missing from the channel view, while the away reply, the error
    // and lee's notices all appear there.
    EXPECT_EQ(channel.plainText(), "kim has joined #a\r\n"
                                   "lee is away: gone for lunch\r\n"
                                   "#a: You're not channel operator\r\n"
                                   "-lee- psst\r\n"
                                   "-lee- hello channel\r\n");
    // The status view keeps all five lines, checked by fragments of their text.
    const std::string status = rig.view.plainText();
    for (const char* kept : {"gone for lunch", "You're not channel operator", "psst",
                             "server notice", "hello channel"})
        EXPECT_NE(status.find(kept), std::string::npos) << kept;

    // With the status window itself active, nothing is shown twice there.
    rig.view.clear();
    rig.dispatcherHost.activeView = &rig.view;
    rig.receive(":srv 301 kim lee :gone for lunch\r\n");
    // With the status window active, the "lee is away" sentence is not added to it.
    EXPECT_EQ(rig.view.plainText().find("lee is away"), std::string::npos);
}

} // namespace
