// Private conversations through the whole program's real windows, against a QTcpServer that
// plays the IRC server: inside the main window with a flashing panel, and as free windows.
#include "conversation/qt/PrivateWindowWidget.h"
#include "app/qt/Program.h"
#include "conversation/PrivateWindow.h"
#include "platform/qt/Twips.h"
#include "support/ProgramOverFakeServer.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace parlox::app {
namespace {

constexpr int Wait = 5000;

class PrivateWindowWidgetTest : public test::RegisteredProgram {
protected: // The window a message from "lee" opens.
    // Writes a PRIVMSG from lee to kim on the fake server's socket, then polls until the directory
    // holds a private window for "lee" whose view contains the text; after Wait ms the expectation
    // fails and whatever the last poll found, possibly null, is returned.
    conversation::PrivateWindow* messageFromLee(const QByteArray& text) {
        peer->write(":lee!l@host PRIVMSG kim :" + text + "\r\n");
        conversation::PrivateWindow* window = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // Looked up again on every poll, because the window only exists once the program
                // has read the line.
                window = program->directory().findPrivateWindow("lee");
                return window &&
                       window->view()->plainText().find(text.toStdString()) != std::string::npos;
            },
            Wait));
        return window;
    }
    // With MDI the frame's widget is a QMdiSubWindow wrapping the PrivateWindowWidget, without MDI
    // it is the widget itself; either cast yields null if the widget is of another type.
    static conversation::PrivateWindowWidget* widgetOf(conversation::PrivateWindow& window) {
        QWidget* shown = static_cast<platform::QtWindowFrame&>(window.frame()).widget();
        if (auto* child = qobject_cast<QMdiSubWindow*>(shown))
            return dynamic_cast<conversation::PrivateWindowWidget*>(child->widget());
        return dynamic_cast<conversation::PrivateWindowWidget*>(shown);
    }
};

TEST_F(PrivateWindowWidgetTest, AMessageOpensAChildWindowWhosePanelFlashesAndEnterAnswers) {
    conversation::PrivateWindow* window = messageFromLee("hi there");
    ASSERT_NE(window, nullptr);
    conversation::PrivateWindowWidget* widget = widgetOf(*window);
    ASSERT_NE(widget, nullptr);
    EXPECT_NE(program->subWindowOf(*window), nullptr) << "inside the main window";
    // The subwindow opens at the twips size NormalSize converted to pixels.
    EXPECT_EQ(program->subWindowOf(*window)->size(),
              platform::toPixels(conversation::PrivateWindow::NormalSize).size());
    EXPECT_NE(window->view()->plainText().find("<lee>hi there"), std::string::npos);

    platform::QtPanelStrip& strip = program->mainWindow().panelStrip();
    const int panel = strip.findPanel("lee");
    // findPanel gives 0 for no panel, as the check after closing relies on.
    ASSERT_NE(panel, 0);
    // It opened behind the window the user works in, and its panel flips.
    QTest::qWait(100);
    EXPECT_NE(program->mainWindow().mdiArea().activeSubWindow(), program->subWindowOf(*window));
    ASSERT_TRUE(window->flashing());
    const platform::PanelBevel first = strip.bevel(panel);
    // Flashing is observed as the bevel leaving its first value and coming back, each within 2 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip.bevel(panel) != first; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip.bevel(panel) == first; }, 2000));

    // Typing stops it; Enter sends to the correspondent and empties the line.
    platform::QtInputLine& input = widget->input();
    QTest::keyClicks(&input, "hello lee");
    // Typing alone ends the flashing, before any Enter.
    EXPECT_FALSE(window->flashing());
    QTest::keyClick(&input, Qt::Key_Return);
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG lee :hello lee"));
    EXPECT_EQ(input.QLineEdit::text(), QString());
    EXPECT_NE(window->view()->plainText().find("<kim>hello lee"), std::string::npos);

    // An action empties the line, so a second Enter sends nothing again.
    QTest::keyClicks(&input, "/me waves");
    QTest::keyClick(&input, Qt::Key_Return);
    // The action goes out as CTCP ACTION wrapped in \x01 bytes; the literal is split because
    // "\x01ACTION" would read the A as a further hex digit.
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG lee :\x01"
                                              "ACTION waves\x01"));
    EXPECT_EQ(input.QLineEdit::text(), QString());

    // Closed by the user: the panel goes, and the next message opens a new window.
    program->subWindowOf(*window)->close();
    EXPECT_EQ(strip.findPanel("lee"), 0);
    EXPECT_EQ(program->directory().findPrivateWindow("lee"), nullptr);
    conversation::PrivateWindow* again = messageFromLee("back");
    ASSERT_NE(again, nullptr);
    // The new window starts empty, without the closed window's conversation.
    EXPECT_EQ(again->view()->plainText().find("hi there"), std::string::npos);
}

TEST_F(PrivateWindowWidgetTest, WithoutMdiTheWindowIsFreeAndClosingItLeavesNothing) {
    // Set before the first message so the window opens top-level, with no subwindow and no panel.
    program->state().mdi = false;
    conversation::PrivateWindow* window = messageFromLee("hi");
    ASSERT_NE(window, nullptr);
    conversation::PrivateWindowWidget* widget = widgetOf(*window);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isWindow());
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(program->subWindowOf(*window), nullptr);
    EXPECT_EQ(program->mainWindow().panelStrip().findPanel("lee"), 0);
    EXPECT_TRUE(window->flashing());

    QTest::keyClicks(&widget->input(), "answer");
    QTest::keyClick(&widget->input(), Qt::Key_Return);
    EXPECT_EQ(nextLine("PRIVMSG"), QByteArray("PRIVMSG lee :answer"));

    // QPointer nulls itself when the widget is destroyed, so deletion can be observed without a
    // dangling pointer.
    QPointer<QWidget> guarded(widget);
    widget->close();
    // The directory forgets the window at once, while the widget itself may go later, hence the
    // wait below.
    EXPECT_EQ(program->directory().findPrivateWindow("lee"), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return guarded.isNull(); }, Wait)) << "the window goes";
}

TEST_F(PrivateWindowWidgetTest, AFreeWindowStillOpenWhenTheProgramEndsGoesWithIt) {
    program->state().mdi = false;
    conversation::PrivateWindow* window = messageFromLee("hi");
    ASSERT_NE(window, nullptr);
    QPointer<QWidget> guarded(widgetOf(*window));
    // Destroying the program must destroy a still-open free widget, with no event loop turn in
    // between.
    program.reset();
    EXPECT_TRUE(guarded.isNull());
}

} // namespace
} // namespace parlox::app
