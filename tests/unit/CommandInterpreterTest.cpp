// `special`: commands as typed or issued, and the exact line each puts on the wire.
#include "StatusRig.h"

#include "conversation/ChatOpener.h"

#include <gtest/gtest.h>

using namespace parlox;
using parlox::test::EngineRig;
using namespace std::string_literals;

namespace {

// One table row. `name` titles the test and its printout, and `command` is passed to `special`
// with `form`: Typed commands lose their slash, Bare ones are sent from their first character.
// `sent` is the exact socket output including CR LF, and `listOpened` says whether the show-list
// callback must fire once.
struct CommandCase {
    const char* name;
    std::string command;
    session::CommandForm form;
    std::string sent;
    bool listOpened;
    std::string shown; // in the status window, where the command was typed
};

// Makes gtest print a failing case by its name rather than by its fields, some of which hold
// control bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class Commands : public testing::TestWithParam<CommandCase> {};

TEST_P(Commands, BuildTheLinesServersExpect) {
    const CommandCase& c = GetParam();
    EngineRig rig;
    rig.connect();
    // A fixed clock, so a PING carries 1700000000123 and the expected line can be written out.
    rig.engine.setClock([] { return std::int64_t{1700000000123}; });
    int listOpened = 0;
    // Counts calls so each case can tell whether the channel list was asked to open: a bare LIST
    // in any letter case opens it, but "list >10" does not.
    rig.engine.commands().setShowList([&] { ++listOpened; });
    // The last two cases show `special` dropping CR, LF and NUL inside the text, so the /quit with
    // an embedded PRIVMSG goes out as a single QUIT line.
    std::string line = rig.engine.commands().special(c.command, c.form);
    EXPECT_EQ(rig.socket().sent(), c.sent);
    // `special` returns the line it wrote, without the CR LF that the socket gets.
    EXPECT_EQ(line + "\r\n", c.sent) << "returns the line sent";
    EXPECT_EQ(listOpened, c.listOpened ? 1 : 0);
    EXPECT_EQ(rig.view.plainText(), c.shown);
    // No case in the table raises a message box.
    EXPECT_TRUE(rig.boxes.shown.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(CommandInterpreter, Commands, testing::Values(
    CommandCase{"ListInAnyCaseOpensTheChannelList", "/LIST", session::CommandForm::Typed, "LIST\r\n", true, ""},
    CommandCase{"ListWithArgumentsIsOnlySent", "/list >10", session::CommandForm::Typed, "list >10\r\n", false, ""},
    CommandCase{"Ctcp", "/ctcp kim VERSION", session::CommandForm::Typed, "PRIVMSG kim :\x01" "VERSION\x01\r\n", false,
                "[CTCP kim] VERSION\r\n"},
    CommandCase{"CtcpKeepsArgumentsAndLetterCase", "/CTCP kim ping 123", session::CommandForm::Typed,
                "PRIVMSG kim :\x01" "ping 123\x01\r\n", false, "[CTCP kim] ping 123\r\n"},
    CommandCase{"CtcpPingCarriesTheTimeSent", "/ctcp kim PING", session::CommandForm::Typed,
                "PRIVMSG kim :\x01" "PING 1700000000123\x01\r\n", false, "[CTCP kim] PING\r\n"},
    CommandCase{"Ping", "/ping kim", session::CommandForm::Typed,
                "PRIVMSG kim :\x01" "PING 1700000000123\x01\r\n", false, "[CTCP kim] PING\r\n"},
    CommandCase{"MsgIsEchoedWhereTyped", "/msg kim hello  there", session::CommandForm::Typed,
                "PRIVMSG kim :hello  there\r\n", false, ">kim< hello  there\r\n"},
    CommandCase{"MsgAfterSeveralBlanks", "/msg  kim hi", session::CommandForm::Typed, "PRIVMSG kim :hi\r\n", false,
                ">kim< hi\r\n"},
    CommandCase{"Notice", "/notice kim read this", session::CommandForm::Typed, "NOTICE kim :read this\r\n", false,
                "-kim- read this\r\n"},
    CommandCase{"AnotherCommandStartingWithMsgGoesAsTyped", "/msgserv x", session::CommandForm::Typed,
                "msgserv x\r\n", false, ""},
    CommandCase{"JoinAddsTheHash", "/join help", session::CommandForm::Typed, "join #help\r\n", false, ""},
    CommandCase{"JoinKeepsTheKey", "/join #a key", session::CommandForm::Typed, "join #a key\r\n", false, ""},
    CommandCase{"JoinOfSeveralChannels", "/JOIN #a,b,&c k1,k2", session::CommandForm::Typed,
                "JOIN #a,#b,&c k1,k2\r\n", false, ""},
    CommandCase{"AwayWithAReason", "/away gone for lunch", session::CommandForm::Typed, "AWAY :gone for lunch\r\n",
                false, ""},
    CommandCase{"AwayAloneAndBackMarkTheUserBack", "/away", session::CommandForm::Typed, "AWAY\r\n", false, ""},
    CommandCase{"Back", "/back", session::CommandForm::Typed, "AWAY\r\n", false, ""},
    CommandCase{"TopicOfANamedChannel", "/topic #help New topic", session::CommandForm::Typed,
                "TOPIC #help :New topic\r\n", false, ""},
    CommandCase{"TopicAskedFor", "/topic #help", session::CommandForm::Typed, "TOPIC #help\r\n", false, ""},
    CommandCase{"PartWithAReason", "/part #a see you", session::CommandForm::Typed, "PART #a :see you\r\n", false, ""},
    CommandCase{"QuitWithAReason", "/quit off to bed", session::CommandForm::Typed, "QUIT :off to bed\r\n", false, ""},
    CommandCase{"QuitWithTheQuitMessage", "/quit", session::CommandForm::Typed, "QUIT :Parlox\r\n", false, ""},
    CommandCase{"KickWithAReason", "/kick #a lee be nice", session::CommandForm::Typed, "KICK #a lee :be nice\r\n",
                false, ""},
    CommandCase{"KickFromTheNickMenu", "/KICK #a lee", session::CommandForm::Typed, "KICK #a lee\r\n", false, ""},
    CommandCase{"Invite", "/invite lee #a", session::CommandForm::Typed, "INVITE lee #a\r\n", false, ""},
    CommandCase{"RawGoesAsTyped", "/raw PRIVMSG kim :a  b", session::CommandForm::Typed, "PRIVMSG kim :a  b\r\n",
                false, ""},
    CommandCase{"Quote", "/quote WHO #a", session::CommandForm::Typed, "WHO #a\r\n", false, ""},
    CommandCase{"Nick", "/nick lee", session::CommandForm::Typed, "nick lee\r\n", false, ""},
    CommandCase{"OtherCommandsAsTyped", "/mode #x +m", session::CommandForm::Typed, "mode #x +m\r\n", false, ""},
    CommandCase{"UnknownCommandsAsTyped", "/stats u", session::CommandForm::Typed, "stats u\r\n", false, ""},
    CommandCase{"IssuedCommandKeepsItsFirstCharacter", "whois kim", session::CommandForm::Bare, "whois kim\r\n", false,
                ""},
    CommandCase{"IssuedListOpensTheChannelList", "list", session::CommandForm::Bare, "list\r\n", true, ""},
    // The engine's nick retry ends in CR LF: one line goes out, no empty one after it.
    CommandCase{"LineEndInsideIsDropped", "/Nick kim\r\n", session::CommandForm::Typed, "Nick kim\r\n", false, ""},
    CommandCase{"NoSecondCommandCanBeSmuggled", "/quit bye\r\nPRIVMSG\0 x :evil\n"s, session::CommandForm::Typed,
                "QUIT :byePRIVMSG x :evil\r\n", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CommandInterpreter, NothingIsSentBeforeConnecting) {
    // Each command gets a fresh, unconnected rig, so the box list holds exactly one entry.
    for (const char* command : {"/list", "/msg kim hi", "/join #a"}) {
        EngineRig rig;
        int listOpened = 0;
        rig.engine.commands().setShowList([&] { ++listOpened; });
        // Before connecting, `special` returns an empty line, shows one "Connect first" box, sends
        // nothing, opens no list and writes nothing in the status view.
        EXPECT_EQ(rig.engine.commands().special(command, session::CommandForm::Typed), "");
        EXPECT_EQ(rig.boxes.shown, std::vector<std::string>{"Connect first"}) << command;
        EXPECT_EQ(rig.socket().sent(), "");
        EXPECT_EQ(listOpened, 0);
        EXPECT_TRUE(rig.view.items().empty());
    }
}

TEST(CommandInterpreter, CommandsWithoutTheirWordSendNothingAndSayHowTheyAreWritten) {
    // Typed in the status window, so no channel or nick of a window stands in.
    const std::pair<const char*, const char*> cases[] = {
        {"/msg", "Write the command as: /msg nick text"},
        {"/msg kim", "Write the command as: /msg nick text"},
        {"/notice kim", "Write the command as: /notice nick text"},
        {"/ctcp", "Write the command as: /ctcp nick request"},
        {"/ctcp kim", "Write the command as: /ctcp nick request"},
        {"/ping", "Write the command as: /ping nick"},
        {"/query", "Write the command as: /query nick"},
        {"/join", "Write the command as: /join #channel"},
        {"/join ", "Write the command as: /join #channel"},
        {"/part", "Write the command as: /part #channel"},
        {"/part bye all", "Write the command as: /part #channel"},
        {"/topic new topic", "Write the command as: /topic #channel text"},
        {"/kick lee", "Write the command as: /kick #channel nick reason"},
        {"/kick #a", "Write the command as: /kick #channel nick reason"},
        {"/invite lee", "Write the command as: /invite nick #channel"},
        {"/raw", "Write the command as: /raw line"},
    };
    // In each case `special` returns empty, sends nothing and shows the usage as its only box.
    // "/part bye all" fails because its first word is not a channel, and "/join " with only a
    // trailing blank counts as no channel.
    for (const auto& [command, usage] : cases) {
        EngineRig rig;
        rig.connect();
        EXPECT_EQ(rig.engine.commands().special(command, session::CommandForm::Typed), "")
            << command;
        EXPECT_EQ(rig.socket().sent(), "") << command;
        EXPECT_EQ(rig.boxes.shown, std::vector<std::string>{usage}) << command;
        EXPECT_TRUE(rig.view.items().empty()) << command;
    }
}

TEST(CommandInterpreter, ACommandLongerThanAServerTakesIsNotSent) {
    EngineRig rig;
    rig.connect();
    // Some servers close the connection of a client that sends a longer line.
    std::string longest = "/privmsg kim :";
    // "/privmsg kim :" is 14 characters, 13 without the slash, so 510 - 13 = 497 x's make a line
    // of exactly 510 bytes, which is still sent.
    longest.append(510 - 13, 'x');
    EXPECT_EQ(rig.engine.commands().special(longest, session::CommandForm::Typed).size(), 510u);
    // Clears the accepted line so the next check sees only what the long /msg sends.
    rig.socket().clearSent();
    std::string tooLong = "/msg kim ";
    // "PRIVMSG kim :" is 13 bytes; plus 500 x's that makes 513, over the 510 limit, so nothing
    // goes out.
    tooLong.append(500, 'x');
    EXPECT_EQ(rig.engine.commands().special(tooLong, session::CommandForm::Typed), "");
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_EQ(rig.boxes.shown,
              std::vector<std::string>{"The command is longer than a server takes (510 bytes); "
                                       "nothing was sent."});
    EXPECT_TRUE(rig.view.items().empty()) << "a /msg that was not sent is not shown";
}

// Commands typed in channel and private windows, which stand in for the channel or nick the
// user leaves out and show what was sent where the user typed it.
struct WindowCommandRig : EngineRig {
    WindowCommandRig() {
        connect();
        // The own nick is kim, so the user's own lines show as <kim>.
        connection.setNicko("kim");
        // The clock is at 0, so a PING from these tests carries 0.
        engine.setClock([] { return std::int64_t{0}; });
        // Private windows that commands open go through the rig's ChatOpener, which files them in
        // the rig's directory, where tests look them up.
        engine.commands().setOpenPrivate(
            [this](const std::string& nick) -> conversation::PrivateWindow& {
                return chats.chatwith(nick);
            });
        // The user joins #a, the names reply lists @kim and lee, and the end-of-names reply
        // follows, leaving a channel window for #a to type in.
        receive(":kim!k@h JOIN :#a\r\n:srv 353 kim = #a :@kim lee\r\n:srv 366 kim #a :End\r\n");
        // Drops whatever the join made the engine send, so each test sees only its own lines.
        socket().clearSent();
    }
    // Dereferenced directly: the join in the constructor must have opened #a.
    conversation::ChannelWindow& channelA() { return *channel("#a"); }
    // Sets the text and presses Enter through the window, as a user would.
    void typeIn(conversation::ConversationWindow& window, const std::string& text) {
        window.input().setText(text);
        window.enter();
    }
    // Built from the base's directory, panels and state, which are constructed before it.
    conversation::ChatOpener chats{directory, panels, state};
};

TEST(WindowCommands, TakeTheChannelOfTheWindowTheyAreTypedIn) {
    // The window's channel fills in a missing one. An explicit channel ("/part #b") or a nick as
    // first word ("/mode lee +i") is kept. "/ME  waves" keeps the second blank in the action text,
    // and "/meet" is not /me.
    const std::pair<const char*, const char*> cases[] = {
        {"/topic New topic here", "TOPIC #a :New topic here\r\n"},
        {"/topic", "TOPIC #a\r\n"},
        {"/part", "PART #a\r\n"},
        {"/part see you", "PART #a :see you\r\n"},
        {"/part #b see you", "PART #b :see you\r\n"},
        {"/kick lee be nice", "KICK #a lee :be nice\r\n"},
        {"/invite lee", "INVITE lee #a\r\n"},
        {"/mode +m", "mode #a +m\r\n"},
        {"/mode lee +i", "mode lee +i\r\n"},
        {"/me waves", "PRIVMSG #a :\x01" "ACTION waves\x01\r\n"},
        {"/ME  waves", "PRIVMSG #a :\x01" "ACTION  waves\x01\r\n"},
        {"/meet me", "meet me\r\n"},
    };
    for (const auto& [typed, sent] : cases) {
        WindowCommandRig rig;
        rig.typeIn(rig.channelA(), typed);
        EXPECT_EQ(rig.socket().sent(), sent) << typed;
        // Every entered command empties the input line and raises no box.
        EXPECT_EQ(rig.channelA().input().text(), "") << typed;
        EXPECT_TRUE(rig.boxes.shown.empty()) << typed;
    }
}

TEST(WindowCommands, AMessageIsShownWhereTypedAndInTheWindowOfItsTarget) {
    WindowCommandRig rig;
    platform::MemoryRichTextView& channelView =
        static_cast<platform::MemoryRichTextView&>(rig.channelA().conversation());
    // Emptied so that only what the /msg writes is compared.
    channelView.clear();
    rig.typeIn(rig.channelA(), "/msg lee psst");
    EXPECT_EQ(rig.socket().sent(), "PRIVMSG lee :psst\r\n");
    // ">lee<" marks an outgoing message in the window where it was typed.
    EXPECT_EQ(channelView.plainText(), ">lee< psst\r\n");

    // With a private window open, the message also shows there as the user's own line.
    conversation::PrivateWindow& lee = rig.chats.chatwith("lee");
    rig.socket().clearSent();
    channelView.clear();
    rig.typeIn(rig.channelA(), "/msg lee again");
    EXPECT_EQ(rig.socket().sent(), "PRIVMSG lee :again\r\n");
    EXPECT_EQ(channelView.plainText(), ">lee< again\r\n");
    // The private window shows it as the user's own line, with no blank after <kim>, unlike the
    // channel's "<kim> hello all" below.
    EXPECT_EQ(lee.conversation().plainText(), "<kim>again\r\n");

    // A message to the channel from the status window shows in the channel as typed there.
    rig.socket().clearSent();
    channelView.clear();
    rig.view.clear();
    rig.engine.commands().special("/msg #a hello all", session::CommandForm::Typed);
    EXPECT_EQ(rig.socket().sent(), "PRIVMSG #a :hello all\r\n");
    EXPECT_EQ(channelView.plainText(), "<kim> hello all\r\n");
    // From the status window, the channel window shows the line as the user's own, and the status
    // window echoes it as >#a<.
    EXPECT_EQ(rig.view.plainText(), ">#a< hello all\r\n");
}

TEST(WindowCommands, QueryOpensThePrivateWindowAndSendsItsText) {
    WindowCommandRig rig;
    rig.typeIn(rig.channelA(), "/query lee hello there");
    // /query opened the window and sent the rest of the line as a message.
    conversation::PrivateWindow* lee = rig.directory.findPrivateWindow("lee");
    ASSERT_NE(lee, nullptr);
    EXPECT_EQ(rig.socket().sent(), "PRIVMSG lee :hello there\r\n");
    EXPECT_EQ(lee->conversation().plainText(), "<kim>hello there\r\n");

    // In the private window, commands take its correspondent, and the input line empties.
    rig.socket().clearSent();
    rig.typeIn(*lee, "/whois");
    rig.typeIn(*lee, "/ping");
    rig.typeIn(*lee, "/me nods");
    // Each command takes lee as its target, and /ping carries the clock value 0.
    EXPECT_EQ(rig.socket().sent(), "whois lee\r\nPRIVMSG lee :\x01" "PING 0\x01\r\n"
                                   "PRIVMSG lee :\x01" "ACTION nods\x01\r\n");
    EXPECT_EQ(lee->input().text(), "");
}

TEST(WindowCommands, ClearIgnoreAndUnignoreWorkWithoutAConnection) {
    WindowCommandRig rig;
    rig.typeIn(rig.channelA(), "/ignore lee");
    // /ignore records one nick in the shared state.
    EXPECT_EQ(rig.state.ignorenick, "lee");
    EXPECT_EQ(rig.channelA().conversation().plainText().ends_with("Ignoring lee\r\n"), true);
    rig.receive(":lee!l@h PRIVMSG kim :spam\r\n");
    // A message from the ignored nick opens no private window.
    EXPECT_EQ(rig.directory.findPrivateWindow("lee"), nullptr);

    rig.typeIn(rig.channelA(), "/clear");
    EXPECT_EQ(rig.channelA().conversation().plainText(), "");
    // Disconnected, yet /unignore still works and no "Connect first" box appears.
    rig.connection.disconnect("");
    rig.typeIn(rig.channelA(), "/unignore");
    EXPECT_EQ(rig.state.ignorenick, "");
    EXPECT_NE(rig.channelA().conversation().plainText().find("No longer ignoring lee\r\n"),
              std::string::npos);
    EXPECT_TRUE(rig.boxes.shown.empty());
}

TEST(WindowCommands, APingReplyTellsTheLagWhereTheUserLooks) {
    WindowCommandRig rig;
    std::int64_t now = 5000;
    // The lambda reads `now` by reference, so changing it later moves the clock.
    rig.engine.setClock([&] { return now; });
    // Replies are shown in the view that the dispatcher host reports as active, here the
    // channel's.
    rig.dispatcherHost.activeView = &rig.channelA().conversation();
    rig.typeIn(rig.channelA(), "/ping lee");
    EXPECT_EQ(rig.socket().sent(), "PRIVMSG lee :\x01" "PING 5000\x01\r\n");
    // 250 ms after the PING was sent, shown as 0.250 s.
    now = 5250;
    // Three replies: a PING whose payload is the time sent, a VERSION, and a PING whose payload is
    // not a number, which is shown like any other CTCP reply.
    rig.receive(":lee!l@h NOTICE kim :\x01" "PING 5000\x01\r\n"
                ":lee!l@h NOTICE kim :\x01" "VERSION irssi v1.4\x01\r\n"
                ":lee!l@h NOTICE kim :\x01" "PING not-a-time\x01\r\n");
    const std::string shown = rig.channelA().conversation().plainText();
    EXPECT_NE(shown.find("Ping reply from lee: 0.250 s\r\n"
                         "CTCP VERSION reply from lee: irssi v1.4\r\n"
                         "CTCP PING reply from lee: not-a-time\r\n"),
              std::string::npos)
        << shown;
    // The lag also appears in the status window.
    EXPECT_NE(rig.view.plainText().find("Ping reply from lee: 0.250 s"), std::string::npos);
}

// The status window's input line, typed into as the user would.
struct StatusInputRig : EngineRig {
    // Fills the status input and presses Enter, going through the same key handling a user does.
    void enter(const std::string& text) {
        input.setText(text);
        input.press(platform::InputKey::Enter);
    }
};

TEST(StatusInputLine, EnterSendsASlashCommandAndEmptiesTheLine) {
    StatusInputRig rig;
    rig.connect();
    rig.enter("/join help");
    EXPECT_EQ(rig.socket().sent(), "join #help\r\n");
    EXPECT_EQ(rig.input.text(), "");
    // A pasted command of several lines is one command: no second line reaches the server.
    rig.socket().clearSent();
    rig.enter("/msg kim hi\r\n/quit bye\n");
    // The line break becomes one blank and the trailing newline goes, so "/quit bye" ends up as
    // message text.
    EXPECT_EQ(rig.socket().sent(), "PRIVMSG kim :hi /quit bye\r\n");
}

TEST(StatusInputLine, TextWithoutSlashIsNotSentAndTheWindowSaysWhereToTypeIt) {
    StatusInputRig rig;
    rig.connect();
    rig.connection.setNicko("kim");
    rig.enter("hello all");
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_TRUE(rig.boxes.shown.empty());
    // Text without a slash is not sent; the status window explains where to type it instead, with
    // no box.
    EXPECT_EQ(rig.view.plainText(), "The status window has no one to talk to: type messages in a "
                                    "channel window, or use /msg nick text\r\n");
    EXPECT_EQ(rig.input.text(), "");
    // Nothing at all for an empty line.
    rig.view.clear();
    // An empty line writes nothing.
    rig.enter("");
    EXPECT_TRUE(rig.view.items().empty());
}

TEST(StatusInputLine, BeforeConnectingTextAndCommandsSayConnectFirst) {
    StatusInputRig rig;
    rig.enter("hello");
    rig.enter("/whois kim");
    // Before connecting, plain text and a command both get the box.
    EXPECT_EQ(rig.boxes.shown, (std::vector<std::string>{"Connect first", "Connect first"}));
    EXPECT_EQ(rig.socket().sent(), "");
}

TEST(StatusInputLine, ABacktickEmptiesTheLineAndIsTypedIntoIt) {
    StatusInputRig rig;
    // The line starts with a placeholder text.
    EXPECT_EQ(rig.input.text(), "Parlox status window...");
    rig.input.press(platform::InputKey::Backtick);
    EXPECT_EQ(rig.input.text(), "`");
    rig.input.type("whois");
    rig.input.press(platform::InputKey::Backtick);
    // A backtick replaces whatever is in the line, not only the placeholder.
    EXPECT_EQ(rig.input.text(), "`");
}

} // namespace
