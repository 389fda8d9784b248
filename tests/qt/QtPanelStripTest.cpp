#include "platform/qt/QtPanelStrip.h"
#include "platform/qt/ShownText.h"

#include <QTest>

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
