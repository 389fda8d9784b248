// The common slash commands typed into a channel window of the whole program, against a real
// ngircd and a raw second client: the lines the other side receives, and what the user sees.
#include "app/qt/Program.h"
#include "conversation/ChannelWindow.h"
#include "conversation/PrivateWindow.h"
#include "conversation/qt/ConversationWindowWidget.h"
#include "platform/memory/MemorySecretStore.h"
#include "platform/memory/ScriptedMessageBoxes.h"
#include "support/NgircdServer.h"
#include "support/RawIrcClient.h"

#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace parlox::test {
namespace {

constexpr int Wait = 10000;

class CommandsE2E : public NgircdTest {
protected:
    void SetUp() override {
        NgircdTest::SetUp();
        commandLine.server = app::ServerAddress{"127.0.0.1", server.port()};
        commandLine.nick = "kim";
        program = std::make_unique<app::Program>(commandLine,
                                                 app::ProgramOptions{&boxes, [] {}, {}, &secrets});
        secrets.answerAll();
        program->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return channel("#parlox") != nullptr; }, Wait));
        // kim joined first and is the channel's operator; amy joins after.
        ASSERT_TRUE(amy.connectAndRegister(server.port()));
        amy.send(QStringLiteral("JOIN #parlox"));
        ASSERT_TRUE(amy.waitForLine(QStringLiteral(" 366 ")));
    }

    conversation::ChannelWindow* channel(const std::string& name) {
        return program->directory().findChannelWindow(name);
    }
    // Types the line into the window's input line and presses Enter, as the user does.
    void type(conversation::ConversationWindow& window, const QString& line) {
        auto* widget = dynamic_cast<conversation::ConversationWindowWidget*>(
            program->subWindowOf(window)->widget());
        ASSERT_NE(widget, nullptr);
        widget->input().clear();
        QTest::keyClicks(&widget->input(), line);
        QTest::keyClick(&widget->input(), Qt::Key_Return);
    }
    bool shows(conversation::ConversationWindow& window, const std::string& text) {
        return QTest::qWaitFor(
            [&] { return window.view()->plainText().find(text) != std::string::npos; }, Wait);
    }

    platform::ScriptedMessageBoxes boxes;
    platform::MemorySecretStore secrets;
    app::CommandLine commandLine;
    std::unique_ptr<app::Program> program;
    RawIrcClient amy{QStringLiteral("amy")};
};

TEST_F(CommandsE2E, CommandsWithTextReachTheOtherSideAsTyped) {
    conversation::ChannelWindow& parlox = *channel("#parlox");
    type(parlox, QStringLiteral("/topic Plans for the weekend"));
    EXPECT_TRUE(amy.waitForLine(QStringLiteral("TOPIC #parlox :Plans for the weekend")))
        << amy.transcript();
    type(parlox, QStringLiteral("/me waves"));
    EXPECT_TRUE(amy.waitForLine(QStringLiteral("PRIVMSG #parlox :\x01"
                                               "ACTION waves\x01")))
        << amy.transcript();
    type(parlox, QStringLiteral("/msg amy hello there"));
    EXPECT_TRUE(amy.waitForLine(QStringLiteral("PRIVMSG amy :hello there"))) << amy.transcript();
    EXPECT_TRUE(shows(parlox, ">amy< hello there"));
    type(parlox, QStringLiteral("/notice amy read this"));
    EXPECT_TRUE(amy.waitForLine(QStringLiteral("NOTICE amy :read this"))) << amy.transcript();
    EXPECT_TRUE(shows(parlox, "-amy- read this"));
    type(parlox, QStringLiteral("/kick amy be nice"));
    EXPECT_TRUE(amy.waitForLine(QStringLiteral("KICK #parlox amy :be nice"))) << amy.transcript();

    // A second channel: joined with a key, the other invited, then left with a reason.
    type(parlox, QStringLiteral("/join other secret"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel("#other") != nullptr; }, Wait));
    conversation::ChannelWindow& other = *channel("#other");
    type(other, QStringLiteral("/mode +k secret"));
    type(other, QStringLiteral("/invite amy"));
    EXPECT_TRUE(amy.waitForLine(QStringLiteral("INVITE amy #other"))) << amy.transcript();
    amy.send(QStringLiteral("JOIN #other secret"));
    ASSERT_TRUE(amy.waitForLine(QStringLiteral(" 366 ")));
    type(other, QStringLiteral("/part see you later"));
    EXPECT_TRUE(amy.waitForLine(QStringLiteral("PART #other :see you later"))) << amy.transcript();

    // The server's answer to the user's away is shown where he typed it.
    program->mainWindow().mdiArea().setActiveSubWindow(program->subWindowOf(parlox));
    type(parlox, QStringLiteral("/away gone for lunch"));
    ASSERT_TRUE(shows(parlox, "You have been marked as being away"));
    amy.send(QStringLiteral("WHOIS kim"));
    EXPECT_TRUE(amy.waitForLine(QStringLiteral("301 amy kim :gone for lunch"))) << amy.transcript();
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CommandsE2E, RepliesAreShownInTheWindowTheUserTypesIn) {
    conversation::ChannelWindow& parlox = *channel("#parlox");
    program->mainWindow().mdiArea().setActiveSubWindow(program->subWindowOf(parlox));
    amy.send(QStringLiteral("AWAY :out for a walk"));
    type(parlox, QStringLiteral("/whois amy"));
    EXPECT_TRUE(shows(parlox, "amy is ~amy@"));
    EXPECT_TRUE(shows(parlox, "amy is away: out for a walk"));
    EXPECT_TRUE(shows(parlox, "amy has been idle"));

    // The other side answers a ping as other clients do: the lag is told.
    type(parlox, QStringLiteral("/ping amy"));
    std::optional<QString> ping = amy.waitForLine(QStringLiteral("\x01PING "));
    ASSERT_TRUE(ping) << amy.transcript();
    const QString token = ping->section(QStringLiteral("\x01PING "), 1).chopped(1);
    amy.send(QStringLiteral("NOTICE kim :\x01PING %1\x01").arg(token));
    EXPECT_TRUE(shows(parlox, "Ping reply from amy: "));

    // A query opens the private window and the text goes there.
    type(parlox, QStringLiteral("/query amy are you there?"));
    EXPECT_TRUE(amy.waitForLine(QStringLiteral("PRIVMSG amy :are you there?"))) << amy.transcript();
    conversation::PrivateWindow* private_ = program->directory().findPrivateWindow("amy");
    ASSERT_NE(private_, nullptr);
    EXPECT_TRUE(shows(*private_, "<kim>are you there?"));

    type(parlox, QStringLiteral("/quit off to bed"));
    // The server puts the reason in quotes.
    EXPECT_TRUE(amy.waitForLine(QStringLiteral("QUIT :\"off to bed\""))) << amy.transcript();
}

} // namespace
} // namespace parlox::test
