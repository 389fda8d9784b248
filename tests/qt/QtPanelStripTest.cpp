#include "platform/qt/QtPanelStrip.h"
#include "platform/qt/ShownText.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

using parlox::platform::PanelPicture;
using parlox::platform::QtPanelStrip;

TEST(QtPanelStrip, PanelTextsAndTooltipsComeBackByteForByteAndAreShownDecoded) {
    QtPanelStrip strip;
    strip.resize(800, 30);
    strip.addPanel("Status", PanelPicture::None);
    strip.addPanel("#caf\xE9", PanelPicture::Channel);       // Windows-1252
    strip.addPanel("j\xC3\xA9r", PanelPicture::PrivateChat); // UTF-8
    strip.addPanel("#caf\xC3\xA9", PanelPicture::Channel);   // the same word in UTF-8
    strip.setToolTip(2, "caf\xE9 au lait");

    EXPECT_EQ(strip.panelText(2), "#caf\xE9");
    EXPECT_EQ(strip.panelText(3), "j\xC3\xA9r");
    EXPECT_EQ(strip.toolTip(2), "caf\xE9 au lait");
    EXPECT_EQ(strip.shownPanelText(2), "#caf\u00E9");
    EXPECT_EQ(strip.shownPanelText(3), "j\u00E9r");
    // Found by their bytes: two names that look alike stay two panels.
    EXPECT_EQ(strip.findPanel("#caf\xE9"), 2);
    EXPECT_EQ(strip.findPanel("#caf\xC3\xA9"), 4);
    strip.removeFirstPanel("#caf\xE9");
    EXPECT_EQ(strip.panelCount(), 3);
    EXPECT_EQ(strip.findPanel("#caf\xC3\xA9"), 3);
}

TEST(QtPanelStrip, AVeryLongNameIsKeptWholeButOnlyAShortPrefixIsLaidOut) {
    QtPanelStrip strip;
    strip.resize(800, 30);
    strip.show();
    const std::string name = "#" + std::string(200 * 1024, 'w');
    strip.addPanel(name, PanelPicture::Channel);
    EXPECT_EQ(strip.panelText(1), name);
    EXPECT_EQ(strip.findPanel(name), 1);
    EXPECT_EQ(strip.shownPanelText(1).size(),
              static_cast<qsizetype>(parlox::platform::MaxShownBytes) + 1);
    // The panel is as wide as its shown text, not as the whole name.
    EXPECT_LT(strip.sizeHint().width(), strip.fontMetrics().horizontalAdvance(QString(1000, 'w')));
    strip.repaint();
}

TEST(QtPanelStrip, APanelWhoseTextIsCutShowsItWholeAsItsTooltip) {
    QtPanelStrip strip;
    strip.resize(320, 30);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    strip.addPanel("Status", PanelPicture::None);
    strip.setToolTip(1, "the status window");
    strip.addPanel("#x", PanelPicture::Channel);
    strip.addPanel("#a-channel-with-a-long-name", PanelPicture::Channel);
    for (int i = 0; i < 4; ++i)
        strip.addPanel("#y" + std::to_string(i), PanelPicture::Channel);
    strip.setAutoWidth(); // the panels share the strip's width
    // The tooltip asked for over a panel (it may still be fading in, so not yet visible).
    const auto tipAt = [&](int index) {
        QToolTip::hideText();
        QTest::qWait(500); // the last tooltip is gone
        const QPoint at = strip.panelRect(index).center();
        QCursor::setPos(strip.mapToGlobal(at)); // a tooltip stays while the pointer is over it
        QHelpEvent help(QEvent::ToolTip, at, strip.mapToGlobal(at));
        QApplication::sendEvent(&strip, &help);
        return QToolTip::text();
    };
    EXPECT_EQ(tipAt(3), QStringLiteral("#a-channel-with-a-long-name"));
    EXPECT_EQ(tipAt(2), QString()); // shown whole: no tooltip
    EXPECT_EQ(tipAt(1), QStringLiteral("the status window")); // its own tooltip wins
}
