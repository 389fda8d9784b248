// "Nick identify" and "Operator": their questions and lines.
#include "StatusRig.h"

#include "app/IdentityCommands.h"

#include <gtest/gtest.h>

using namespace parlox;
using app::IdentityCommands;

namespace {

// The commands' question callback records each question as text, title and preset joined by bars,
// and returns whatever `answer` holds at that moment, so each test sets `answer` before calling a
// command.
struct IdentityRig : test::EngineRig {
    IdentityCommands commands{channelHost, [this](const std::string& text, const std::string& title,
                                                  const std::string& preset) {
                                  asked.push_back(text + "|" + title + "|" + preset);
                                  return answer;
                              }};
    std::optional<std::string> answer;
    std::vector<std::string> asked;
};

TEST(IdentityCommands, IdentifyAsksForTheCurrentNicksPasswordAndSendsItToTheNickService) {
    IdentityRig rig;
    rig.connect();
    rig.connection.setNicko("kim");
    rig.answer = "s3cret";
    rig.commands.identifyNick();
    // The identify question has an empty title and preset, hence the two bars at its end; the nick
    // in the text comes from the connection.
    EXPECT_EQ(rig.asked, std::vector<std::string>{
                             "Your current nick is kim Please enter your password to identify "
                             "your nick||"});
    EXPECT_EQ(rig.socket().sent(), "nickserv identify kim s3cret\r\n");

    // An empty answer and a cancelled one (no value) both send nothing, and neither shows a box.
    for (std::optional<std::string> nothing :
         {std::optional<std::string>(""), std::optional<std::string>()}) {
        rig.socket().clearSent();
        rig.answer = nothing;
        rig.commands.identifyNick();
        EXPECT_EQ(rig.socket().sent(), "");
    }
    EXPECT_TRUE(rig.boxes.shown.empty());
}

TEST(IdentityCommands, IdentifyWhileNotConnectedSaysConnectFirst) {
    IdentityRig rig;
    rig.answer = "s3cret";
    rig.commands.identifyNick();
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_EQ(rig.boxes.shown, std::vector<std::string>{"Connect first"});
}

TEST(IdentityCommands, OperatorSendsTheAnswerEvenWhenCancelledButOnlyWhenConnected) {
    const std::string question =
        "Please input both your user name and password to gain operator privileges\n"
        "e.g hero tulip\n|Become Operator|Username Password";
    IdentityRig rig;
    rig.answer = "hero tulip";
    rig.commands.becomeOperator(); // not connected: asked, nothing sent or shown
    EXPECT_EQ(rig.asked, std::vector<std::string>{question});
    EXPECT_EQ(rig.socket().sent(), "");
    EXPECT_TRUE(rig.boxes.shown.empty());

    rig.connect();
    rig.commands.becomeOperator();
    // A cancelled operator question still sends "Oper " with nothing after it.
    rig.answer = std::nullopt;
    rig.commands.becomeOperator();
    // The CR LF inside the answer is taken out, so "QUIT" runs on into the password instead of
    // becoming a line of its own.
    rig.answer = "hero tulip\r\nQUIT";
    rig.commands.becomeOperator();
    EXPECT_EQ(rig.socket().sent(), "Oper hero tulip\r\nOper \r\nOper hero tulipQUIT\r\n");
}

} // namespace
