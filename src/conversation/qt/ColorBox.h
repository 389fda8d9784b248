#pragma once

#include "conversation/ColorChoice.h"

#include <QComboBox>

namespace parlox::conversation {

// The colour box of a channel window: the 15 palette colours as swatches of 38 by 10 pixels,
// without text. Its drop-down list is made only when it first drops down (QComboBox makes it
// as soon as an icon size is set, some 24 KB for every window).
class ColorBox : public QComboBox, public ColorChoice {
public:
    static constexpr QSize SwatchSize{38, 10};

    explicit ColorBox(QWidget* parent = nullptr);

    void showPopup() override;
    // Item i is colour i + 1.
    int chosenColor() const override { return currentIndex() + 1; }

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override;
};

} // namespace parlox::conversation
