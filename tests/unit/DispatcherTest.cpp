// Server lines through the whole engine: what each line sends back and writes where.
#include "StatusRig.h"
#include "ViewItems.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

using namespace parlox;
using namespace parlox::test;

namespace {

// Red at the conversation font's size: how the status window shows what the server tells.
const platform::TextStyle PingRed = [] {
    // Built once by an immediately called lambda, with only the foreground and the point size set.
    platform::TextStyle style;
    style.foreground = platform::colors::Red;
    style.pointSize = 12;
    return style;
}();

// One table case: the raw text received, the exact bytes expected on the socket, the status
// window's items and the status line's text.
struct DispatchCase {
    const char* name;
    std::string received;
    std::string sent;
    std::vector<Item> status; // the status window's view
    std::string statusLine;
};

void PrintTo(const DispatchCase& c, std::ostream* os) {
    *os << c.name;
}

class DispatchTable : public testing::TestWithParam<DispatchCase> {};

// Each case starts a fresh rig with nick kim set before connecting, feeds its lines, and compares
// the bytes sent, the status view, the status line and the window count.
TEST_P(DispatchTable, LineIsAnsweredAndShownWhereItBelongs) {
    const DispatchCase& c = GetParam();
    EngineRig rig;
    rig.state.connection.nick = "kim";
    rig.connect();
    rig.receive(c.received);
    EXPECT_EQ(rig.socket().sent(), c.sent);
    EXPECT_EQ(rig.view.items(), c.status);
    EXPECT_EQ(rig.dispatcherHost.line.text(), c.statusLine);
    // Three is the count a connected rig starts with, so none of these lines may open a channel or
    // private window.
    EXPECT_EQ(rig.directory.count(), 3u) << "no window opens for these lines";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dispatcher, DispatchTable, testing::Values(
    DispatchCase{"PingWithColonAnswersTheToken", "PING :1234\r\n", "PONG 1234\r\n",
                 {{"Ping Pong\r\n", 0, PingRed}}, ""},
    DispatchCase{"PingWithoutColonAnswersTheWholeLine", "PING 1234\r\n", "PONG PING 1234\r\n",
                 {{"Ping Pong\r\n", 0, PingRed}}, ""},
    // Its only word is "PING" + CR LF, so it is not a ping; the default display has no words.
    DispatchCase{"BarePingIsNotAPing", "PING\r\n", "", {lineEnd()}, ""},
    DispatchCase{"EmptyLine", "\r\n", "", {lineEnd()}, ""},
    DispatchCase{"WelcomeFromWordThree", ":srv 001 kim :Welcome to the network\r\n", "",
                 {run("Welcome to the network"), lineEnd()}, " Welcome to the network\r\n"},
    // The server's reason for ending the connection is shown whole.
    DispatchCase{"ErrorShowsTheServersWholeReason",
                 "ERROR :Closing Link: kim[127.0.0.1] (Invalid user name)\r\n", "",
                 {{"Server: Closing Link: kim[127.0.0.1] (Invalid user name)\r\n", 0, PingRed}},
                 "Server: Closing Link: kim[127.0.0.1] (Invalid user name)"},
    DispatchCase{"ErroneousNickIsShownPlainly", ":srv 432 * we,rd :Erroneous Nickname\r\n", "",
                 {{"The server refused the nick we,rd: Erroneous Nickname. Choose another nick "
                   "and connect again.\r\n", 0, PingRed}},
                 "The server refused the nick we,rd: Erroneous Nickname. Choose another nick and "
                 "connect again."},
    DispatchCase{"NoticeAuthWithoutPrefixIsNoNotice", "NOTICE AUTH :*** Looking up your hostname\r\n",
                 "", {run("Looking up your hostname"), lineEnd()}, " Looking up your hostname\r\n"},
    DispatchCase{"NoticeFromAUser", ":kim!k@h NOTICE lee :psst\r\n", "",
                 {run("kim--->psst\r\n", look(platform::colors::Red))}, "kim--->psst\r\n"},
    // A server's notice names the server as its sender, even with a "!" in its text.
    DispatchCase{"NoticeFromTheServerNamesTheServer",
                 ":irc.srv NOTICE kim :*** Server notice! read it\r\n", "",
                 {run("irc.srv--->*** Server notice! read it\r\n", look(platform::colors::Red))},
                 "irc.srv--->*** Server notice! read it\r\n"},
    DispatchCase{"MotdLineRedWithLineFeedOnly", ":srv 372 kim :- Be nice\r\n", "",
                 {run("- Be nice\n", look(platform::colors::Red))}, ""},
    DispatchCase{"MotdStart", ":srv 375 kim :- srv Message of the day -\r\n", "",
                 {run("- srv Message of the day -\n", look(platform::colors::Red))}, ""},
    DispatchCase{"IsOnOnlyInTheStatusLine", ":srv 303 kim :lee max\r\n", "", {}, "lee max : is on"},
    DispatchCase{"EndOfNames", ":srv 366 kim #x :End of NAMES list\r\n", "",
                 {run("#x End of NAMES list"), lineEnd()}, " #x End of NAMES list\r\n"},
    DispatchCase{"ChannelListEntryShownUntilTheListWindowTakesIt", ":srv 322 kim #x 5 :chat\r\n", "",
                 {run("#x 5 chat"), lineEnd()}, " #x 5 chat\r\n"},
    DispatchCase{"NumericWithTooFewWords", ":srv 401\r\n", "", {lineEnd()}, ""},
    DispatchCase{"NoSuchNickWithoutANick", ":srv 401 kim\r\n", "", {}, "No such nick or channel "},
    DispatchCase{"KickAndModeWithTooFewWordsDoNothing", ":kim!k@h KICK #x\r\n:kim!k@h MODE #x +m\r\n",
                 "", {}, ""},
    DispatchCase{"CommandWordsCompareWithLetterCase", ":kim!k@h privmsg #x :hi\r\n", "",
                 {run("hi"), lineEnd()}, " hi\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Dispatcher, PingIsAnsweredOnlyWhileConnectedAndKeepsWhatTheStatusWindowShowed) {
    EngineRig rig;
    rig.connect();
    // Three lines in one receive are split at their line ends and handled in order.
    rig.receive(":srv 001 kim :Welcome\r\n:srv 372 kim :- motd\r\nPING :1\r\n");
    // The welcome keeps its CR LF, the MOTD line ends in LF only, and the ping adds its own red
    // line after both.
    EXPECT_EQ(rig.view.plainText(), "Welcome\r\n- motd\nPing Pong\r\n");
    // The ping line is the last item, red at size 12, with nothing before it changed.
    EXPECT_EQ(rig.view.items().back(), (Item{"Ping Pong\r\n", 0, PingRed}));
    EXPECT_EQ(rig.socket().sent(), "PONG 1\r\n");

    rig.socket().clearSent();
    // With the socket closed no PONG goes out, but the status window still gets a second Ping Pong
    // line.
    rig.socket().setState(platform::Socket::Closed);
    // The parsed Message goes straight to the dispatcher, bypassing receive and the socket.
    rig.engine.dispatcher().msghandler(irc::Message("PING :2\r\n"));
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_EQ(rig.view.plainText(), "Welcome\r\n- motd\nPing Pong\r\nPing Pong\r\n");
}

TEST(Dispatcher, NickInUseTriesNumberedNicksNeverTheRefusedOneUntilRegistered) {
    EngineRig rig;
    rig.state.connection.nick = "kim";
    // The dialog nick kim and channel #a; setNicko below sets the nick the connection is trying.
    rig.state.connection.channel = "#a";
    rig.connection.setNicko("kim");
    rig.connect();
    auto inUse = [](const std::string& nick) {
        return ":srv 433 * " + nick + " :Nickname is already in use\r\n";
    };
    // Each 433 reply names a refused nick, and the next try is the base nick with the next number,
    // kim2, kim3, then kim4; no refused nick is sent again.
    rig.receive(inUse("kim") + inUse("kim2") + inUse("kim3"));
    EXPECT_EQ(rig.socket().sent(), "Nick kim2\r\nNick kim3\r\nNick kim4\r\n");
    EXPECT_EQ(rig.connection.nicko(), "kim4");
    // The counter holds the number last appended, 4 after three refusals.
    EXPECT_EQ(rig.connection.smartnick(), 4);
    // Each reply also reaches the default display.
    EXPECT_EQ(rig.view.plainText(), "kim Nickname is already in use\r\n"
                                    "kim2 Nickname is already in use\r\n"
                                    "kim3 Nickname is already in use\r\n");

    // Registration confirms the nick, resets the count and joins; nothing is shown.
    rig.socket().clearSent();
    rig.view.clear();
    // Reply 003 marks registration: the nick tried stays kim4, the counter returns to 0, and one
    // join line goes out for #parlox and then the dialog channel #a.
    rig.receive(":srv 003 kim4 :This server was created today\r\n");
    EXPECT_EQ(rig.connection.nicko(), "kim4");
    EXPECT_EQ(rig.connection.smartnick(), 0);
    EXPECT_EQ(rig.socket().sent(), "join #parlox,#a\r\n");
    EXPECT_TRUE(rig.view.items().empty());
    // Registration also starts timerx.
    EXPECT_TRUE(rig.timerx().enabled());

    // A refused nick change later starts again from the dialog nick.
    rig.socket().clearSent();
    // Once registered, a 433 for a nick change does not number the refused nick lee: the next try
    // is the dialog nick kim.
    rig.receive(":srv 433 kim4 lee :Nickname is already in use\r\n");
    EXPECT_EQ(rig.socket().sent(), "Nick kim\r\n");
    EXPECT_EQ(rig.connection.nicko(), "kim");
}

// Without a nick of the user's own the program registers with one it chose; a taken nick is
// retried from that, as from the user's.
TEST(Dispatcher, NickInUseWithoutADialogNickRetriesTheNickSent) {
    EngineRig rig;
    // No dialog nick is set in the state, so retries are numbered from the nick sent at
    // registration.
    rig.connection.setNicko("guest");
    rig.connect();
    rig.receive(":srv 433 * guest :Nickname is already in use\r\n"
                ":srv 433 * guest2 :Nickname is already in use\r\n");
    // guest is refused, then guest2, so the tries are guest2 and guest3, as they would be from a
    // dialog nick.
    EXPECT_EQ(rig.socket().sent(), "Nick guest2\r\nNick guest3\r\n");
    EXPECT_EQ(rig.connection.nicko(), "guest3");
}

// A server with a short nick limit refuses a numbered nick as erroneous (432): the next try is
// cut to fit, and after five tries the user is told once.
TEST(Dispatcher, ANickTooLongForTheServerIsCutAndTheRetriesEnd) {
    EngineRig rig;
    rig.connection.setNicko("NineChars");
    rig.connect();
    // NineChars is taken (433), so NineChars2 is tried; at ten letters the server calls it
    // erroneous (432), and the next try, NineChar3, drops a letter so it has the nine letters of
    // the nick the server did not refuse as erroneous.
    rig.receive(":srv 433 * NineChars :Nickname is already in use\r\n"
                ":srv 432 * NineChars2 :Erroneous Nickname\r\n");
    EXPECT_EQ(rig.socket().sent(), "Nick NineChars2\r\nNick NineChar3\r\n");
    // A 432 while retrying is reported as a retry naming both nicks, not as a final refusal.
    EXPECT_NE(rig.view.plainText().find("The server refused the nick NineChars2; trying "
                                        "NineChar3.\r\n"),
              std::string::npos)
        << rig.view.plainText();
    // No "connect again" advice appears while retries go on.
    EXPECT_EQ(rig.view.plainText().find("connect again"), std::string::npos);

    rig.socket().clearSent();
    // Four more refusals, the last a repeat of NineChar5: only NineChar4 and NineChar5 go out, and
    // the retries then end.
    for (const char* taken : {"NineChar3", "NineChar4", "NineChar5", "NineChar5"})
        rig.receive(std::string(":srv 433 * ") + taken + " :Nickname is already in use\r\n");
    EXPECT_EQ(rig.socket().sent(), "Nick NineChar4\r\nNick NineChar5\r\n");
    const std::string shown = rig.view.plainText();
    const std::string gaveUp = "No free nick found after 5 tries.";
    ASSERT_NE(shown.find(gaveUp), std::string::npos) << shown;
    // find equals rfind, so the give-up message was shown exactly once, though NineChar5 was
    // refused twice.
    EXPECT_EQ(shown.find(gaveUp), shown.rfind(gaveUp));

    // Registered, a refusal of a nick change is only shown: the server said what it takes.
    EngineRig registered;
    registered.connection.setNicko("kim");
    registered.connect();
    // The 005 reply's NICKLEN=9 token sets the connection's nick limit to 9.
    registered.receive(":srv 001 kim :Welcome\r\n:srv 005 kim NICKLEN=9 :are supported\r\n");
    EXPECT_EQ(registered.connection.nickLimit(), 9u);
    // A thirteen-letter nick, over the limit the server announced, so a 432 for it is final.
    registered.connection.setNicko("averylongnick");
    registered.socket().clearSent();
    registered.receive(":srv 432 kim averylongnick :Erroneous Nickname\r\n");
    // Registered, the refusal sends nothing and only asks the user to choose another nick and
    // connect again.
    EXPECT_EQ(registered.socket().sent(), "");
    EXPECT_NE(registered.view.plainText().find("Choose another nick and connect again"),
              std::string::npos);
}

TEST(Dispatcher, ChannelListRepliesGoToTheProgramsChannelListOnceItHasOne) {
    // A local sink that records each channel list line and user count the engine hands it.
    struct Sink : irc::ChannelListSink {
        void channels_list(const irc::Message& line, long users) override {
            lines.push_back(line.raw);
            counts.push_back(users);
        }
        std::vector<std::string> lines;
        std::vector<long> counts;
    } sink;
    EngineRig rig;
    rig.connect();
    // With a sink set after connecting, 322 replies go to it and not to the status window, unlike
    // the table case where no sink is set.
    rig.engine.setChannelList(sink);
    rig.receive(":srv 322 kim #x 70000 :chat\r\n");
    // The sink gets the raw line without its CR LF, and 70000 users parsed as a long.
    EXPECT_EQ(sink.lines, (std::vector<std::string>{":srv 322 kim #x 70000 :chat"}));
    EXPECT_EQ(sink.counts, (std::vector<long>{70000}));
    EXPECT_EQ(rig.view.plainText().find("chat"), std::string::npos);
}

TEST(Dispatcher, TopicGoesToTheChannelWindowAndTheDefaultDisplay) {
    EngineRig rig;
    rig.connect();
    rig.receive(":srv 332 kim #x :hello \x02world\r\n");
    ASSERT_NE(rig.channel("#x"), nullptr);
    // The #x window gets the topic rendered, with a "Topic: " run and the bold run at size 12.
    EXPECT_EQ(itemsOf(rig.channel("#x")->conversation()),
              (std::vector<Item>{run("Topic: hello "), run("world", look(std::nullopt, 12, true)),
                                 lineEnd()}));
    // The default display and status line get the channel and the text with the bold code removed.
    EXPECT_EQ(rig.view.plainText(), "#x hello world\r\n");
    EXPECT_EQ(rig.dispatcherHost.line.text(), " #x hello world\r\n");
}

TEST(Dispatcher, NoSuchNickGoesToTheActiveChildWindowAndTheStatusLine) {
    EngineRig rig;
    rig.connect();
    // The directory makes #x's window, and the host is pointed at its conversation as the active
    // child's view.
    auto* x = rig.directory.channelWindow("#x");
    rig.dispatcherHost.activeView = &x->conversation();
    rig.receive(":srv 401 kim lee :No such nick/channel\r\n");
    // The 401 reply is written in green into the active view and not into the status window.
    EXPECT_EQ(itemsOf(x->conversation()),
              (std::vector<Item>{run(" No suck nick or channel :lee", look(Green)), lineEnd()}));
    EXPECT_TRUE(rig.view.items().empty());
    EXPECT_EQ(rig.dispatcherHost.line.text(), "No such nick or channel lee");

    // An active child without a view gets nothing; the status line still tells.
    rig.dispatcherHost.activeView = nullptr;
    rig.receive(":srv 401 kim max :No such nick/channel\r\n");
    // With no active view the second 401 adds nothing to #x, which keeps its two items; only the
    // status line changes.
    EXPECT_EQ(itemsOf(x->conversation()).size(), 2u);
    EXPECT_EQ(rig.dispatcherHost.line.text(), "No such nick or channel max");
}

// The question is asked without waiting: the lines after it are handled and PINGs answered
// while it is open; the answer comes later.
TEST(Dispatcher, RegistrationPromptDoesNotHoldTheLinesAfterIt) {
    // Both answers to the question are checked, each with a fresh rig.
    for (bool yes : {true, false}) {
        EngineRig rig;
        rig.connect();
        // Two 477 replies, a PING and a channel message arrive together; the box opens once, and
        // the lines after it are handled while it is still open.
        rig.receive(":srv 477 kim #x :You need a registered nick\r\n"
                    ":srv 477 kim #x :You need a registered nick\r\n"
                    "PING :still-there\r\n:lee!l@h PRIVMSG #x :meanwhile\r\n");
        EXPECT_EQ(rig.boxes.shown,
                  (std::vector<std::string>{"You need to register in order to speak in this "
                                            "channel.Would you like to register now"}))
            << "asked once while open";
        EXPECT_EQ(rig.socket().sent(), "PONG still-there\r\n");
        ASSERT_NE(rig.channel("#x"), nullptr);
        EXPECT_NE(rig.channel("#x")->conversation().plainText().find("meanwhile"),
                  std::string::npos);
        // Nothing has opened the registration dialog before the box is answered.
        EXPECT_EQ(rig.dispatcherHost.nickRegistrationShown, 0);

        // Answering yes opens the nick registration dialog once; either answer leaves the status
        // line empty.
        rig.boxes.answerOpen(yes);
        EXPECT_EQ(rig.dispatcherHost.nickRegistrationShown, yes ? 1 : 0);
        EXPECT_EQ(rig.dispatcherHost.line.text(), "");
    }
}

TEST(Dispatcher, PrivateMessageOpensAPrivateWindow) {
    EngineRig rig;
    rig.connect();
    rig.receive(":kim!k@h PRIVMSG lee :hi\r\n");
    auto* kim = rig.directory.findPrivateWindow("kim");
    ASSERT_NE(kim, nullptr);
    EXPECT_EQ(itemsOf(kim->conversation()), (std::vector<Item>{run("<kim>hi"), lineEnd()}));
    // A private message sends nothing back while the refusal setting is off.
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_TRUE(rig.view.items().empty());
}

TEST(Dispatcher, RefusedPrivateMessageIsAnsweredAndOpensNothing) {
    EngineRig rig;
    // With private messages refused, a person's message is answered by the auto-reply, and no
    // window opens, so the count stays at three.
    rig.state.filter.disableWhispers = true;
    rig.connect();
    rig.receive(":kim!k@h PRIVMSG lee :hi\r\n");
    EXPECT_EQ(rig.socket().sent(),
              "PRIVMSG kim :[auto-reply] This User doesn't allow whispers.\r\n");
    EXPECT_EQ(rig.directory.count(), 3u);

    // The refusal of another user who refuses private messages too is not answered.
    rig.socket().clearSent();
    // A message whose text is that same auto-reply gets no answer, so two users who both refuse
    // private messages cannot keep answering each other.
    rig.receive(":amy!a@h PRIVMSG lee :[auto-reply] This User doesn't allow whispers.\r\n");
    EXPECT_EQ(rig.socket().sent(), "");
}

// A flood of private messages is answered once per sender within a few minutes, and a line
// whose sender is no nick is not answered at all.
TEST(Dispatcher, RefusalIsSentOncePerSenderWithinAFewMinutes) {
    EngineRig rig;
    rig.state.filter.disableWhispers = true;
    auto now = std::chrono::steady_clock::time_point{};
    // The refusal limiter's clock is replaced by the local now, so time moves only when the test
    // moves it.
    rig.engine.dispatcher().refusals().setClock([&] { return now; });
    rig.connect();
    const std::string refusal = " :[auto-reply] This User doesn't allow whispers.\r\n";
    std::string flood;
    // Four hundred messages from kim and KIM: letter case does not make a new sender, so kim is
    // answered once, under "kim".
    for (int i = 0; i < 200; ++i)
        flood +=
            ":kim!k@h PRIVMSG lee :hi " + std::to_string(i) + "\r\n:KIM!k@h PRIVMSG lee :x\r\n";
    // amy is answered once; a line without a colon prefix and one from a server name get no
    // answer.
    rig.receive(flood + ":amy!a@h PRIVMSG lee :hi\r\nx PRIVMSG lee :hello #y JOIN\r\n"
                        ":srv.example PRIVMSG lee :hi\r\n");
    EXPECT_EQ(rig.socket().sent(), "PRIVMSG kim" + refusal + "PRIVMSG amy" + refusal);

    rig.socket().clearSent();
    // After four minutes kim is still within the window and not answered; at five minutes kim is
    // answered again.
    now += std::chrono::minutes(4);
    rig.receive(":kim!k@h PRIVMSG lee :still?\r\n");
    EXPECT_EQ(rig.socket().sent(), "");
    now += std::chrono::minutes(1);
    rig.receive(":kim!k@h PRIVMSG lee :now?\r\n");
    EXPECT_EQ(rig.socket().sent(), "PRIVMSG kim" + refusal);
}

// Nothing is answered but a person's private message: not a service, a server, a list, a
// channel, a nameless prefix or a notice.
TEST(Dispatcher, RefusalGoesOnlyToAPerson) {
    // Services, server names, prefixes without "!", a nick with a comma, a "#" nick, an empty
    // nick, and a notice from a person.
    const char* const senders[] = {
        ":NickServ!services@services.example PRIVMSG lee :hi",
        ":chanserv!services@services.example PRIVMSG lee :hi",
        ":irc PRIVMSG lee :hi",
        ":irc.example.net PRIVMSG lee :hi",
        ":kim PRIVMSG lee :hi",
        ":kim@h PRIVMSG lee :hi",
        ":a,b!u@h PRIVMSG lee :hi",
        ":#!u@h PRIVMSG lee :hi",
        ":!u@h PRIVMSG lee :hi",
        ":kim!k@h NOTICE lee :hi",
    };
    for (const char* sender : senders) {
        SCOPED_TRACE(sender);
        // A fresh rig for each sender, so a limit reached or a sender recorded for one line cannot
        // hide the next one's result.
        EngineRig rig;
        rig.state.filter.disableWhispers = true;
        rig.connect();
        rig.receive(std::string(sender) + "\r\n");
        EXPECT_EQ(rig.socket().sent(), "");
        // The same rig answers a person.
        rig.receive(":kim!k@h PRIVMSG lee :hi\r\n");
        EXPECT_EQ(rig.socket().sent(),
                  "PRIVMSG kim :[auto-reply] This User doesn't allow whispers.\r\n");
    }
}

// However many people write, a few refusals a minute go out in all.
TEST(Dispatcher, RefusalsAreAFewAMinuteInAll) {
    EngineRig rig;
    rig.state.filter.disableWhispers = true;
    auto now = std::chrono::steady_clock::time_point{};
    rig.engine.dispatcher().refusals().setClock([&] { return now; });
    rig.connect();
    // Sender n is the nick "u" followed by n; answers builds the exact bytes expected for a list
    // of them.
    const auto from = [](int sender) {
        return ":u" + std::to_string(sender) + "!u@h PRIVMSG lee :hi\r\n";
    };
    const auto answers = [&](const std::vector<int>& senders) {
        std::string sent;
        for (int sender : senders)
            sent += "PRIVMSG u" + std::to_string(sender) +
                    " :[auto-reply] This User doesn't allow whispers.\r\n";
        return sent;
    };
    std::string flood;
    for (int i = 0; i < 200; ++i)
        flood += from(i);
    // Two hundred different senders at time zero: only u0 to u4 are answered, five in all.
    rig.receive(flood);
    EXPECT_EQ(rig.socket().sent(), answers({0, 1, 2, 3, 4}));

    rig.socket().clearSent();
    // At 59 seconds the limit still holds, and u5 goes unanswered.
    now += std::chrono::seconds(59);
    rig.receive(from(5));
    EXPECT_EQ(rig.socket().sent(), "");
    // A minute after the first answers there is room for five more; a sender answered before
    // is still not answered again.
    now += std::chrono::seconds(1);
    // At 60 seconds u0 is not answered a second time; u5, left unanswered at 59 seconds, and u6 to
    // u9 take the five places, and u10 is past the limit.
    rig.receive(from(0) + from(5) + from(6) + from(7) + from(8) + from(9) + from(10));
    EXPECT_EQ(rig.socket().sent(), answers({5, 6, 7, 8, 9}));
}

// A DCC offer is taken whatever its letter case and before the refusal of private messages.
// Until file transfers exist the offer is shown in the status window.
TEST(Dispatcher, DccOfferInSmallLettersIsNoPrivateMessage) {
    EngineRig rig;
    rig.state.filter.disableWhispers = true;
    rig.connect();
    // A CTCP offer in small letters is taken as DCC even while private messages are refused.
    rig.receive(":kim!k@h PRIVMSG lee :\x01"
                "dcc send f.txt 2130706433 5000 10\x01\r\n");
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_EQ(rig.directory.count(), 3u);
    // Nothing is sent and no window opens; the status window shows the offer with the \x01 marks
    // removed.
    EXPECT_EQ(rig.view.plainText(), "dcc send f.txt 2130706433 5000 10\r\n");
}

// Lines from a broken or hostile server: odd word counts, control bytes, NUL, bytes that are
// not UTF-8. None may stop the engine or put a line break or NUL inside a line sent.
TEST(Dispatcher, MalformedLinesNeverStopTheEngine) {
    EngineRig rig;
    rig.state.connection.nick = "kim";
    rig.connection.setNicko("kim");
    // Every show option is on, so every display path the lines can reach is used.
    rig.state.show = {true, true, true, true, true};
    rig.connect();

    // Prefixes, command words, numerics, mode words, formatting codes, bytes that are not UTF-8, a
    // NUL, a lone CR, a lone LF and an empty word.
    const std::vector<std::string> tokens = {":kim!k@h",
                                             ":srv",
                                             ":",
                                             "!",
                                             "#",
                                             "#x",
                                             "&l",
                                             "kim",
                                             "PRIVMSG",
                                             "NOTICE",
                                             "JOIN",
                                             "PART",
                                             "QUIT",
                                             "NICK",
                                             "KICK",
                                             "MODE",
                                             "PING",
                                             "ERROR",
                                             "353",
                                             "332",
                                             "433",
                                             "003",
                                             "401",
                                             "477",
                                             "303",
                                             "322",
                                             "+o",
                                             "-v",
                                             "*!*@h",
                                             "@max",
                                             "+lee",
                                             ":hi",
                                             "\x01"
                                             "ACTION",
                                             "\x01"
                                             "DCC SEND",
                                             "\x02",
                                             "\x03",
                                             "\x03"
                                             "99,99",
                                             "\x1f",
                                             "//9",
                                             ":-)",
                                             "\xff\xfe",
                                             std::string("\0", 1),
                                             "\r",
                                             "\n",
                                             ""};
    // A fixed seed gives the same bytes on every run, so a failure repeats exactly.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<std::size_t> pick(0, tokens.size() - 1);
    std::uniform_int_distribution<int> length(0, 7);
    std::string bytes;
    // 3000 lines of zero to seven words; a lone CR or LF word can split or end a line early.
    for (int n = 0; n < 3000; ++n) {
        int words = length(random);
        for (int w = 0; w < words; ++w)
            bytes += (w ? " " : "") + tokens[pick(random)];
        bytes += "\r\n";
    }
    rig.receive(bytes);
    // The final PING shows the engine is still handling lines: its PONG must be the last thing
    // sent.
    rig.receive("PING :still here\r\n");

    const std::string& sent = rig.socket().sent();
    EXPECT_TRUE(sent.ends_with("PONG still here\r\n"));
    EXPECT_EQ(sent.find('\0'), std::string::npos);
    // Each CR must be followed by LF and each LF preceded by CR, so every line sent ends in CR LF
    // and holds no other break.
    for (std::size_t i = 0; i < sent.size(); ++i) {
        bool crWithoutLf = sent[i] == '\r' && (i + 1 == sent.size() || sent[i + 1] != '\n');
        bool lfWithoutCr = sent[i] == '\n' && (i == 0 || sent[i - 1] != '\r');
        ASSERT_FALSE(crWithoutLf || lfWithoutCr) << "line break inside a line at byte " << i;
    }
}

} // namespace
