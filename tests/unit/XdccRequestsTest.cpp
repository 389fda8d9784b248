// The nick menu's XDCC requests: their order of checks, questions and lines.
#include "StatusRig.h"

#include "app/XdccRequests.h"

#include <deque>

#include <gtest/gtest.h>

using namespace parlox;
using app::XdccRequests;
using parlox::test::EngineRig;

namespace {

// The input box records each prompt as "text|title" and pops the next queued answer, so each test
// queues its answers in the order the prompts come.
struct XdccRig : EngineRig {
    XdccRequests xdcc{channelHost, boxes,
                      [this](const std::string& text, const std::string& title) {
                          asked.push_back(text + "|" + title);
                          std::optional<std::string> answer = answers.front();
                          answers.pop_front();
                          return answer;
                      }};
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> asked;
};

// The prompts as recorded; the file-number prompt has an empty title.
const std::string NickAsked = "please enter a nick!|NIck";
const std::string NumberAsked = "Please enter the file #NO to receive.|";

// The menu's nick is used as given, "+" and "@" prefixes included. Only download asks anything,
// for the file number it sends after "#".
TEST(XdccRequests, EachRequestSendsItsLineToTheMenusNickUnchanged) {
    XdccRig rig;
    rig.connect();
    rig.answers = {"12"};
    rig.xdcc.download("FileBot");
    rig.xdcc.list("+FileBot");
    rig.xdcc.remove("@FileBot");
    EXPECT_EQ(rig.socket().sent(), "PRIVMSG FileBot :xdcc send #12\r\n"
                                   "PRIVMSG +FileBot :xdcc list\r\n"
                                   "PRIVMSG @FileBot :xdcc remove\r\n");
    EXPECT_EQ(rig.asked, std::vector<std::string>{NumberAsked});
    EXPECT_TRUE(rig.boxes.shown.empty());
}

TEST(XdccRequests, AMissingNickIsAskedForAndUsedAsAnswered) {
    XdccRig rig;
    rig.connect();
    // Download takes a nick and then a number. List and remove each take one nick answer,
    // cancelled and empty; both leave the nick empty, so their lines carry two spaces.
    rig.answers = {"Bot", "7", std::nullopt, ""};
    rig.xdcc.download("");
    rig.xdcc.list("");   // cancelled: the line names no nick
    rig.xdcc.remove(""); // empty answer: not refused
    EXPECT_EQ(rig.socket().sent(), "PRIVMSG Bot :xdcc send #7\r\n"
                                   "PRIVMSG  :xdcc list\r\n"
                                   "PRIVMSG  :xdcc remove\r\n");
    EXPECT_EQ(rig.asked, (std::vector<std::string>{NickAsked, NumberAsked, NickAsked, NickAsked}));
}

TEST(XdccRequests, FileNumbersThatDoNotReadAsNumbersSendNothing) {
    // Each pair is the typed answer and the number sent, with empty meaning refused. Answers that
    // read as a decimal number, with sign, surrounding spaces, fraction or exponent, are sent
    // exactly as typed. Hex, "inf", trailing text, a double sign and line breaks are refused, as
    // is a cancelled box.
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases{
        {"12", "12"},   {" 3 ", " 3 "}, {"-1", "-1"}, {"+2.5", "+2.5"},   {".5", ".5"},
        {"1e3", "1e3"}, {"abc", ""},    {"", ""},     {std::nullopt, ""}, {"12a", ""},
        {"1e", ""},     {"--1", ""},    {"inf", ""},  {"0x1A", ""},       {"1\r\nQUIT", ""}};
    for (const auto& [answer, sent] : cases) {
        XdccRig rig;
        rig.connect();
        rig.answers = {answer};
        rig.xdcc.download("FileBot");
        if (sent.empty()) {
            EXPECT_EQ(rig.socket().sent(), "") << answer.value_or("(cancelled)");
            EXPECT_EQ(rig.boxes.shown,
                      std::vector<std::string>{"Please enter a valid digit.Request was not sent"});
        } else {
            EXPECT_EQ(rig.socket().sent(), "PRIVMSG FileBot :xdcc send #" + sent + "\r\n");
        }
    }
}

// Download and list check the connection before asking and show the box without asking. Remove
// asks for its nick even when not connected, then shows nothing and sends nothing.
TEST(XdccRequests, NotConnectedDownloadAndListSayConnectFirstWhileRemoveAsksAndStaysSilent) {
    XdccRig rig;
    rig.xdcc.download("");
    rig.xdcc.list("");
    EXPECT_TRUE(rig.asked.empty());
    EXPECT_EQ(rig.boxes.shown, (std::vector<std::string>{"connect first", "connect first"}));
    rig.answers = {"Bot"};
    rig.xdcc.remove("");
    EXPECT_EQ(rig.asked, std::vector<std::string>{NickAsked});
    EXPECT_EQ(rig.boxes.shown.size(), 2u);
    EXPECT_EQ(rig.socket().sent(), "");
}

} // namespace
