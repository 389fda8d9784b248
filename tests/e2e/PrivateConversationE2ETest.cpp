// A private conversation both ways through the whole program against a real ngircd and a
// second, raw client: inside the main window, with a flashing panel.
#include "app/qt/Program.h"
#include "conversation/PrivateWindow.h"
#include "conversation/qt/PrivateWindowWidget.h"
#include "platform/memory/MemorySecretStore.h"
#include "platform/memory/ScriptedMessageBoxes.h"
#include "support/NgircdServer.h"
#include "support/RawIrcClient.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace parlox::test {
namespace {

constexpr int Wait = 10000;

TEST_F(NgircdTest, APrivateConversationGoesBothWaysAndItsPanelFlashesUntilTheUserTurnsToIt) {
    RawIrcClient amy(QStringLiteral("amy"));
    ASSERT_TRUE(amy.connectAndRegister(server.port()));

    platform::ScriptedMessageBoxes boxes;
    platform::MemorySecretStore secrets;
    app::CommandLine commandLine;
    commandLine.server = app::ServerAddress{"127.0.0.1", server.port()};
    commandLine.nick = "kim";
    app::Program program(commandLine, app::ProgramOptions{&boxes, [] {}, {}, &secrets});
    secrets.answerAll(); // no server password: the connection goes without one
    program.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return program.directory().findChannelWindow("#parlox") != nullptr; }, Wait));
    program.state().mdi = true;

    // amy writes first: a window opens behind the user's, its panel flashing.
    amy.send(QStringLiteral("PRIVMSG kim :hello kim, \x02how\x02 are you?"));
    conversation::PrivateWindow* window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (window = program.directory().findPrivateWindow("amy")) != nullptr; }, Wait));
    // The line begins with the time it came ("[14:05] "), as every line of the window does.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::string text = window->view()->plainText();
            return text.size() > 8 && text[0] == '[' && text[3] == ':' &&
                   text.substr(6).starts_with("] <amy>hello kim, how are you?");
        },
        Wait))
        << window->view()->plainText();
    QMdiSubWindow* child = program.subWindowOf(*window);
    ASSERT_NE(child, nullptr);
    EXPECT_NE(program.mainWindow().mdiArea().activeSubWindow(), child);
    platform::QtPanelStrip& strip = program.mainWindow().panelStrip();
    const int panel = strip.findPanel("amy");
    ASSERT_NE(panel, 0);
    const platform::PanelBevel before = strip.bevel(panel);
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip.bevel(panel) != before; }, 2000));

    // The user clicks the panel and answers.
    program.windowPanels().click(panel);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return program.mainWindow().mdiArea().activeSubWindow() == child; }, Wait));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->flashing(); }, Wait));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return strip.bevel(panel) == platform::PanelBevel::Inset; }, Wait));
    auto* widget = dynamic_cast<conversation::PrivateWindowWidget*>(child->widget());
    ASSERT_NE(widget, nullptr);
    QTest::keyClicks(&widget->input(), QStringLiteral("fine, thanks"));
    QTest::keyClick(&widget->input(), Qt::Key_Return);
    EXPECT_TRUE(amy.waitForLine(QStringLiteral("PRIVMSG amy :fine, thanks"), Wait))
        << amy.transcript();
    EXPECT_NE(window->view()->plainText().find("<kim>fine, thanks"), std::string::npos);

    // An action comes back in the same window.
    amy.send(QStringLiteral("PRIVMSG kim :\x01"
                            "ACTION waves\x01"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->view()->plainText().find("amy---> waves") != std::string::npos; },
        Wait))
        << window->view()->plainText();
    EXPECT_EQ(program.directory().findPrivateWindow("amy"), window);
}

} // namespace
} // namespace parlox::test
