// The nick menu's entries through the whole program: the nick the channel window's menu was
// opened on, and the channel of the active window.
#include "app/qt/Program.h"
#include "conversation/ChannelWindow.h"
#include "support/ProgramOverFakeServer.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace parlox::app {
namespace {

constexpr int Wait = 5000;

// Starts from a program already registered with the fake server. nextLine returns the program's
// next sent line starting with the given text, as the checks below use it.
class NickMenuActionsTest : public test::RegisteredProgram {};

TEST_F(NickMenuActionsTest, EntriesActOnTheMenusNickInTheActiveChannel) {
    peer->write(":kim!k@host JOIN :#x\r\n");
    conversation::ChannelWindow* channel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (channel = program->directory().findChannelWindow("#x")) != nullptr; },
        Wait));
    // Makes #x the active window, because the entries take their channel from the active window.
    program->mainWindow().mdiArea().setActiveSubWindow(program->subWindowOf(*channel));
    // Sets the nick the menu counts as opened on, without opening a menu.
    program->state().globalListMenu = "amy";
    const auto& actions = program->mainWindow().nickCommandActions();

    actions.at(NickCommand::Op)->trigger();
    // Op sends a mode change on the active channel that names the menu's nick.
    EXPECT_EQ(nextLine("Mode"), QByteArray("Mode #x +o amy"));
    actions.at(NickCommand::Version)->trigger();
    // The \x01 bytes frame a CTCP request to the nick.
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG amy :\x01VERSION\x01"));
    program->mainWindow().xdccListAction().trigger();
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG amy :xdcc list"));
    program->mainWindow().xdccRemoveAction().trigger();
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG amy :xdcc remove"));
    actions.at(NickCommand::Chat)->trigger();
    // Chat opens a private window for the nick.
    EXPECT_NE(program->directory().findPrivateWindow("amy"), nullptr);
}

} // namespace
} // namespace parlox::app
