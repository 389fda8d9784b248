#include "platform/qt/QtWindowFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using parlox::platform::QtWindowFrame;

TEST(QtWindowFrame, AWindowThatIsNotClosableHasNoCloseButtonAndRefusesToClose) {
    QMdiArea area;
    area.resize(600, 400);
    QMdiSubWindow* child = area.addSubWindow(new QWidget);
    QtWindowFrame frame(child);
    area.show();
    child->show();

    frame.setClosable(false);
    EXPECT_FALSE(child->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(child->systemMenu()->actions().back()->isVisible());
    EXPECT_TRUE(child->isVisible());
    child->close();
    EXPECT_TRUE(child->isVisible());

    frame.setClosable(true);
    EXPECT_TRUE(child->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    child->close();
    EXPECT_FALSE(child->isVisible());
}
