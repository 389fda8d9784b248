// The search bar of a conversation view, driven as the user would: the main window's key opens
// it over the active channel window, typing finds, Enter and Shift+Enter move the hit, Escape
// closes it.
#include "conversation/ChannelWindow.h"
#include "conversation/PrivateWindow.h"
#include "conversation/qt/ChannelWindowWidget.h"
#include "conversation/qt/PrivateWindowWidget.h"
#include "platform/SearchTexts.h"
#include "platform/qt/QtSearchBar.h"
#include "platform/qt/QtWindowFrame.h"
#include "support/ProgramOverFakeServer.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace parlox::platform {
namespace {

// Milliseconds each QTest::qWaitFor below polls before it gives up and the check fails.
constexpr int Wait = 5000;

class ConversationSearchBarTest : public test::RegisteredProgram {
protected:
    // Flushing pushes the bytes to the program's socket now, so the waits that follow do not also
    // have to wait for the write.
    void send(const QByteArray& lines) {
        peer->write(lines);
        peer->flush();
    }
    // Joins #x and fills its window with `count` lines, the text searched for in three of
    // them (each written in another case), and waits for the active window's widget.
    conversation::ChannelWindowWidget* channelWithLines(int count) {
        // The JOIN from kim's own nick opens the window for #x, and the 353 reply gives it the two
        // nicks @kim and lee.
        send(":kim!k@host JOIN :#x\r\n:irc.test 353 kim = #x :@kim lee\r\n");
        QByteArray lines;
        for (int i = 0; i < count; ++i) {
            QByteArray text = "line " + QByteArray::number(i);
            if (i == 10)
                text = "needle at 10";
            else if (i == 100)
                text = "NEEDLE at 100";
            else if (i == 250)
                text = "Needle at 250";
            lines += ":lee!l@host PRIVMSG #x :" + text + "\r\n";
        }
        send(lines);
        conversation::ChannelWindow* window = nullptr;
        // Waiting for the last line, number count - 1, means every line before it is in the window
        // when the caller starts searching.
        const std::string last = "line " + std::to_string(count - 1);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                window = program->directory().findChannelWindow("#x");
                return window &&
                       window->conversation().plainText().find(last) != std::string::npos;
            },
            Wait));
        // On a timeout the EXPECT above has already failed; returning null lets the caller stop on
        // its own ASSERT_NE.
        if (!window)
            return nullptr;
        QMdiSubWindow* child = program->subWindowOf(*window);
        // The shortcut reaches only the active child window, and activation happens in the event
        // loop, so this waits for it.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return program->mainWindow().mdiArea().activeSubWindow() == child; }, Wait));
        // Null when the child window holds some other widget, which the caller's ASSERT_NE
        // catches.
        return dynamic_cast<conversation::ChannelWindowWidget*>(child->widget());
    }
    static QtSearchBar* bar(QtConversationView& view) {
        return view.findChild<QtSearchBar*>("searchBar");
    }
    // Whether the view paints the selection colour anywhere.
    static bool showsHighlight(QtConversationView& view) {
        // Only a pixel exactly equal to the palette's Highlight colour counts, which the filled
        // selection gives.
        const QImage shot = view.viewport()->grab().toImage();
        const QRgb highlight = view.palette().color(QPalette::Highlight).rgb();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) == highlight)
                    return true;
        return false;
    }
};

TEST_F(ConversationSearchBarTest, FindsWalksBothWaysWrapsAndClosesBackToTheInputLine) {
    // The main window must be active for the key clicks below to reach its shortcut.
    program->mainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program->mainWindow()));
    conversation::ChannelWindowWidget* widget = channelWithLines(300);
    ASSERT_NE(widget, nullptr);
    QtConversationView& view = widget->view();
    widget->input().setFocus();
    // The view must follow the end before the search, or the later check that it has left the end
    // would prove nothing.
    ASSERT_TRUE(view.followsEnd());

    // Ctrl+F is Fonts; the search is on Ctrl+Shift+F.
    QTest::keyClick(&widget->input(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    auto* bar = view.findChild<QtSearchBar*>("searchBar");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    auto* field = bar->findChild<QLineEdit*>("txtSearch");
    auto* status = bar->findChild<QLabel*>("searchStatus");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_FALSE(showsHighlight(view));

    // Typing finds the newest hit above the lines shown: the view leaves the end for it.
    QTest::keyClicks(field, "needle");
    EXPECT_EQ(view.selectedText(), "Needle");
    EXPECT_EQ(status->text(), "1 of 3");
    EXPECT_FALSE(view.followsEnd());
    EXPECT_TRUE(showsHighlight(view));
    const int atNewest = view.verticalScrollBar()->value();

    struct Step {
        bool older;
        const char* hit;
        const char* status;
    };
    // Enter, with older set, goes 250, 100, 10 and wraps back to 250; Shift+Enter from there wraps
    // to 10 and then comes back to 100.
    const Step steps[] = {
        {true, "NEEDLE", "2 of 3"},
        {true, "needle", "3 of 3"},
        {true, "Needle", "1 of 3, wrapped"},
        {false, "needle", "3 of 3, wrapped"},
        {false, "NEEDLE", "2 of 3"},
    };
    for (const Step& step : steps) {
        QTest::keyClick(field, Qt::Key_Return, step.older ? Qt::NoModifier : Qt::ShiftModifier);
        EXPECT_EQ(view.selectedText(), step.hit) << step.status;
        EXPECT_EQ(status->text(), step.status);
        EXPECT_TRUE(showsHighlight(view)) << step.status;
    }
    // The older hit is higher up.
    EXPECT_LT(view.verticalScrollBar()->value(), atNewest);

    // New lines do not move the hit shown away.
    const int held = view.verticalScrollBar()->value();
    send(":lee!l@host PRIVMSG #x :one more line\r\n");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view.plainText().find("one more line") != std::string::npos; }, Wait));
    // Two repaint intervals give any scroll the new line might cause time to happen before the
    // position is compared.
    QTest::qWait(2 * QtConversationView::RepaintIntervalMs);
    EXPECT_EQ(view.verticalScrollBar()->value(), held);
    EXPECT_TRUE(showsHighlight(view));

    // The field now holds "needlex", which no line contains, so the selection is cleared as well.
    QTest::keyClicks(field, "x");
    EXPECT_EQ(status->text(), texts::SearchNoMatches);
    EXPECT_EQ(view.selectedText(), "");

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &widget->input());
}

TEST_F(ConversationSearchBarTest, ReopeningSearchesAgainFromTheLinesShown) {
    program->mainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program->mainWindow()));
    conversation::ChannelWindowWidget* widget = channelWithLines(120);
    ASSERT_NE(widget, nullptr);
    QtConversationView& view = widget->view();
    // Opened by call rather than by key, so the main window's shortcut plays no part in this test.
    view.openSearch();
    auto* field = view.findChild<QLineEdit*>("txtSearch");
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, "needle");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(view.selectedText(), "needle");
    view.closeSearch();
    // Closed on the oldest hit: once it is in view, the view follows the end again only when
    // scrolled back there.
    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_TRUE(view.followsEnd());

    // Open again, the text kept is searched from the newest line in view.
    view.openSearch();
    EXPECT_EQ(field->selectedText(), "needle");
    EXPECT_EQ(view.selectedText(), "NEEDLE");
}

TEST_F(ConversationSearchBarTest, TheKeyReachesAFreePrivateWindow) {
    // Without MDI the private window opens as a window of its own, which the isWindow check below
    // relies on.
    program->state().mdi = false;
    peer->write(":lee!l@host PRIVMSG kim :first words\r\n:lee!l@host PRIVMSG kim :last words\r\n");
    conversation::PrivateWindow* window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            window = program->directory().findPrivateWindow("lee");
            return window &&
                   window->view()->plainText().find("last words") != std::string::npos;
        },
        Wait));
    // The frame is cast to the Qt frame only to reach the widget it holds.
    auto* widget = dynamic_cast<conversation::PrivateWindowWidget*>(
        static_cast<QtWindowFrame&>(window->frame()).widget());
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isWindow());
    widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
    widget->input().setFocus();

    QTest::keyClick(&widget->input(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    auto* field = widget->view().findChild<QLineEdit*>("txtSearch");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    // Upper-case typing still matches, and the view's selection shows the text as written,
    // "words".
    QTest::keyClicks(field, "WORDS");
    EXPECT_EQ(widget->view().selectedText(), "words");
    // Enter moves from "last words", hit 1, to the older "first words", hit 2 of 2.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(widget->view().selectedText(), "words");
    EXPECT_EQ(bar(widget->view())->findChild<QLabel*>("searchStatus")->text(), "2 of 2");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &widget->input());
}

} // namespace
} // namespace parlox::platform
