/*
 * Checks QtWindowFrame, which wraps a Qt widget window. The tests turn its close button and close
 * action off and on, and check that it keeps a caption's exact bytes while showing a decoded,
 * shortened title. They check that it acts as a hidden window that changes nothing once its widget
 * is deleted, and that it reports the client area in twips. The worked sizes show 15 twips per
 * pixel.
 */
#include "platform/qt/QtWindowFrame.h"
#include "platform/qt/ShownText.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolBar>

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
    // The close entry is the last action of the MDI child's system menu, and it is hidden rather
    // than removed.
    EXPECT_FALSE(child->systemMenu()->actions().back()->isVisible());
    EXPECT_TRUE(child->isVisible());
    // A frame that is not closable ignores close, so the child stays visible.
    child->close();
    EXPECT_TRUE(child->isVisible());

    frame.setClosable(true);
    EXPECT_TRUE(child->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    child->close();
    EXPECT_FALSE(child->isVisible());
}

TEST(QtWindowFrame, CaptionComesBackByteForByteAndIsShownDecodedAndBounded) {
    QWidget window;
    QtWindowFrame frame(&window);
    const std::pair<std::string, QString> cases[] = {
        {"j\xE9r", QString::fromUtf8("j\xC3\xA9r")},              // Windows-1252
        {"Public Chat: #caf\xC3\xA9", "Public Chat: #caf\u00E9"}, // UTF-8
        {"", ""},
    };
    // caption returns the exact bytes given, while the title shows them decoded: invalid UTF-8 is
    // read as Windows-1252 and valid UTF-8 as UTF-8.
    for (const auto& [bytes, shown] : cases) {
        frame.setCaption(bytes);
        EXPECT_EQ(frame.caption(), bytes);
        EXPECT_EQ(window.windowTitle(), shown);
    }

    // A 200 KB name: kept whole, a short prefix shown.
    const std::string longName = "Public Chat: #" + std::string(200 * 1024, 'x');
    frame.setCaption(longName);
    EXPECT_EQ(frame.caption(), longName);
    // The shown title is cut to MaxShownBytes characters of the name plus one ellipsis character,
    // while caption still returns the whole name.
    EXPECT_EQ(window.windowTitle().size(),
              static_cast<qsizetype>(parlox::platform::MaxShownBytes) + 1);
    EXPECT_TRUE(window.windowTitle().startsWith("Public Chat: #xxx"));
    EXPECT_TRUE(window.windowTitle().endsWith(QChar(0x2026)));
}

TEST(QtWindowFrame, AFrameWhoseWindowWasDeletedReadsAsHiddenAndChangesNothing) {
    auto* window = new QWidget;
    QtWindowFrame frame(window);
    frame.setCaption("kim");
    frame.setTag("kim");
    window->show();
    delete window;

    // After deletion the frame reads as hidden, Normal and an empty rectangle, yet it remembers
    // its caption; every setter below must leave nothing changed and not crash, though setCaption
    // still updates the kept text.
    EXPECT_FALSE(frame.visible());
    EXPECT_EQ(frame.showState(), parlox::platform::ShowState::Normal);
    EXPECT_EQ(frame.geometry(), parlox::platform::TwipsRect{});
    EXPECT_EQ(frame.caption(), "kim");
    frame.setCaption("lee");
    frame.setGeometry({0, 0, 1500, 1500});
    frame.setShowState(parlox::platform::ShowState::Maximized);
    frame.show();
    frame.hide();
    frame.bringToFront();
    frame.setClosable(false);
    EXPECT_FALSE(frame.visible());
    EXPECT_EQ(frame.caption(), "lee");
}

TEST(QtWindowFrame, TheMainWindowsChildAreaIsItsMdiAreasViewport) {
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.addToolBar("tools")->addAction("x");
    main.resize(800, 600);
    main.show();
    QtWindowFrame frame(&main);
    const QSize viewport = area->viewport()->size();
    // The toolbar takes height from the main window, so the viewport is shorter than the window;
    // childArea must measure the viewport, not the window.
    ASSERT_LT(viewport.height(), 600);
    EXPECT_EQ(frame.childArea(),
              (parlox::platform::TwipsRect{0, 0, viewport.width() * 15, viewport.height() * 15}));

    QWidget plain;
    plain.resize(100, 50);
    // A widget with no MDI area reports its own size: 100 by 50 pixels at 15 twips each gives 1500
    // by 750.
    EXPECT_EQ(QtWindowFrame(&plain).childArea(), (parlox::platform::TwipsRect{0, 0, 1500, 750}));
}
