// The right-click menus of channel and private windows over their text: the window's own
// entries with the view's Copy and, over a web address, Copy link.
#include "conversation/ChannelWindow.h"
#include "conversation/PrivateWindow.h"
#include "conversation/qt/ChannelWindowWidget.h"
#include "conversation/qt/PrivateWindowWidget.h"
#include "platform/qt/QtSettingsStore.h"
#include "settings/SettingsKeys.h"
#include "support/ProgramOverFakeServer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace parlox::app {
namespace {

constexpr int Wait = 5000;

class WindowMenusTest : public test::RegisteredProgram {
protected:
    // Private windows inside the main window, showing web addresses, whatever an earlier test
    // chose.
    void SetUp() override {
        platform::QtSettingsStore store;
        store.write(settings::keys::Environment, settings::keys::Mdi, "1");
        store.write(settings::keys::Filter, settings::keys::FilterUrl, "0");
        RegisteredProgram::SetUp();
    }
    void send(const QByteArray& lines) {
        peer->write(lines);
        peer->flush();
    }
    // A point of the view's viewport over the web address, once it is shown.
    static std::optional<QPoint> pointOverLink(platform::QtConversationView& view) {
        std::optional<QPoint> found;
        QTest::qWaitFor(
            [&] {
                const QRect area = view.viewport()->rect();
                for (int y = area.top(); y < area.bottom() && !found; y += 3)
                    for (int x = area.left(); x < area.right() && !found; x += 4)
                        if (!view.linkAt({x, y}).isEmpty())
                            found = QPoint(x, y);
                return found.has_value();
            },
            Wait);
        return found;
    }
    // Right-clicks the viewport at `point` and returns the entries of the menu that opens;
    // the entry named `choose` is chosen, else the menu is closed.
    static QStringList rightClickMenu(QWidget* viewport, QPoint point, const QString& choose) {
        QStringList entries;
        QTimer::singleShot(100, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator())
                    entries.push_back(action->text());
                if (action->text() == choose)
                    chosen = action;
            }
            if (chosen)
                menu->setActiveAction(chosen);
            QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
        });
        QCursor::setPos(viewport->mapToGlobal(point));
        QTest::mousePress(viewport, Qt::RightButton, {}, point);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, point);
        QTest::qWait(150);
        return entries;
    }
    // Right-clicks the view over its web address and chooses Copy link; returns the entries.
    static QStringList copyLinkFrom(platform::QtConversationView& view) {
        const std::optional<QPoint> link = pointOverLink(view);
        EXPECT_TRUE(link) << "no web address shown in: " << view.plainText();
        if (!link)
            return {};
        QApplication::clipboard()->clear();
        return rightClickMenu(view.viewport(), *link, QStringLiteral("Copy link"));
    }
};

TEST_F(WindowMenusTest, TheChannelMenuOverTheTextHasTheViewsCopyEntries) {
    send(":kim!k@host JOIN :#x\r\n:lee!l@host PRIVMSG #x :see http://example.com/a now\r\n");
    conversation::ChannelWindow* window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (window = program->directory().findChannelWindow("#x")) != nullptr; }, Wait));
    auto* widget = static_cast<conversation::ChannelWindowWidget*>(
        program->subWindowOf(*window)->widget());
    const QStringList entries = copyLinkFrom(widget->view());
    EXPECT_TRUE(entries.contains("Save text")) << entries.join(", ").toStdString();
    EXPECT_TRUE(entries.contains("Blue nick")) << entries.join(", ").toStdString();
    EXPECT_EQ(entries.mid(entries.size() - 2), (QStringList{"Copy", "Copy link"}));
    EXPECT_EQ(QApplication::clipboard()->text(), "http://example.com/a");
    for (QAction* action : program->mainWindow().channelMenu().actions())
        EXPECT_NE(action->text(), "Copy") << "the view's entries were for that opening only";
}

TEST_F(WindowMenusTest, ThePrivateMenuOverALinkCopiesIt) {
    send(":lee!l@host PRIVMSG kim :look www.example.org/b\r\n");
    conversation::PrivateWindow* window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (window = program->directory().findPrivateWindow("lee")) != nullptr; }, Wait));
    auto* widget = static_cast<conversation::PrivateWindowWidget*>(
        program->subWindowOf(*window)->widget());
    // A message opens its window behind the one the user is in; the user brings it forward.
    program->directory().bringForward(window->frame());
    const QStringList entries = copyLinkFrom(widget->view());
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first().toStdString(), "Send a File");
    EXPECT_EQ(entries.mid(entries.size() - 2), (QStringList{"Copy", "Copy link"}));
    EXPECT_EQ(QApplication::clipboard()->text(), "http://www.example.org/b");
    EXPECT_EQ(program->directory().findPrivateWindow("lee"), window)
        << "choosing a view entry runs no window command";
}

} // namespace
} // namespace parlox::app
