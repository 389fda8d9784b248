// The emoticon picker through the whole program's real windows: opened by a channel window's
// emoticon button and by Ctrl+E in a private window, typing into the window that opened it.
#include "app/qt/Program.h"
#include "conversation/ChannelWindow.h"
#include "conversation/PrivateWindow.h"
#include "conversation/qt/ChannelWindowWidget.h"
#include "conversation/qt/EmoticonPickerWindow.h"
#include "conversation/qt/PrivateWindowWidget.h"
#include "support/ProgramOverFakeServer.h"

#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace parlox::app {
namespace {

constexpr int Wait = 5000;

class EmoticonPickerWindowTest : public test::RegisteredProgram {
protected:
    QToolButton* pictureButton(int picture) {
        QWidget* picker = program->emoticonPickerWindow();
        return picker ? picker->findChild<QToolButton*>(QString("picture%1").arg(picture))
                      : nullptr;
    }
};

TEST_F(EmoticonPickerWindowTest, TheChannelWindowsButtonOpensItAndAPictureIsTypedThere) {
    peer->write(":kim!k@host JOIN :#x\r\n");
    conversation::ChannelWindow* channel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (channel = program->directory().findChannelWindow("#x")) != nullptr; },
        Wait));
    auto* widget =
        dynamic_cast<conversation::ChannelWindowWidget*>(program->subWindowOf(*channel)->widget());
    ASSERT_NE(widget, nullptr);
    QTest::keyClicks(&widget->input(), "hi");
    QTest::mouseClick(&widget->emoticonButton(), Qt::LeftButton);

    QWidget* picker = program->emoticonPickerWindow();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->windowTitle(), "Emoticons");
    ASSERT_NE(pictureButton(18), nullptr);
    EXPECT_EQ(pictureButton(19), nullptr) << "pictures 19 and 20 are not offered";
    QTest::mouseClick(pictureButton(13), Qt::LeftButton);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(widget->input().QLineEdit::text(), "hiXD");

    // Closed with its close box it goes, and the next opening makes it again.
    picker->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->emoticonPickerWindow() == nullptr; }, Wait));
    QTest::mouseClick(&widget->emoticonButton(), Qt::LeftButton);
    ASSERT_NE(program->emoticonPickerWindow(), nullptr);
    QTest::mouseClick(pictureButton(1), Qt::LeftButton);
    EXPECT_EQ(widget->input().QLineEdit::text(), "hiXD:)");
}

TEST_F(EmoticonPickerWindowTest, CtrlEInAPrivateWindowOpensItForThatWindow) {
    peer->write(":lee!l@host PRIVMSG kim :hi\r\n");
    conversation::PrivateWindow* window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (window = program->directory().findPrivateWindow("lee")) != nullptr; },
        Wait));
    auto* widget = dynamic_cast<conversation::PrivateWindowWidget*>(
        program->subWindowOf(*window)->widget());
    ASSERT_NE(widget, nullptr);
    QTest::keyClick(&widget->input(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_NE(program->emoticonPickerWindow(), nullptr);
    EXPECT_TRUE(program->emoticonPickerWindow()->isVisible());
    QTest::mouseClick(pictureButton(4), Qt::LeftButton);
    EXPECT_EQ(widget->input().QLineEdit::text(), ";)");
    // The caret ends after the picture with nothing selected, once the focus has settled: the
    // next key adds to the line.
    QTest::qWait(50);
    EXPECT_FALSE(widget->input().hasSelectedText());
    EXPECT_EQ(widget->input().cursorPosition(), 2);
    QTest::keyClicks(&widget->input(), "ok");
    EXPECT_EQ(widget->input().QLineEdit::text(), ";)ok");
}

} // namespace
} // namespace parlox::app
