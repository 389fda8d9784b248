// Child windows of the MDI area: moved in when they stick out of its visible part.
#include "platform/qt/QtChildWindow.h"

#include <QLabel>
#include <QMdiArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(QtChildWindow, AWindowStickingOutOfTheAreaMovesInKeepingItsSize) {
    QMdiArea area;
    area.resize(400, 300);
    area.show();
    auto* child = new parlox::platform::QtChildWindow(new QLabel("list"));
    area.addSubWindow(child);
    child->show();
    const QRect visible = area.viewport()->rect();

    struct Case {
        QRect before;
        QPoint after;
    };
    const std::vector<Case> cases{
        {{350, 250, 200, 100}, {visible.right() - 199, visible.bottom() - 99}}, // right, bottom
        {{-50, -20, 200, 100}, {0, 0}},                                        // left, top
        {{10, 20, 200, 100}, {10, 20}},                                        // inside: stays
        {{100, 100, 900, 800}, {0, 0}}, // larger than the area: its top left corner shows
    };
    for (const Case& c : cases) {
        child->setGeometry(c.before);
        child->moveInsideArea();
        EXPECT_EQ(child->pos(), c.after) << c.before.x() << "," << c.before.y();
        EXPECT_EQ(child->size(), c.before.size());
    }
}

} // namespace
