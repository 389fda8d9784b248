#pragma once

#include <QWidget>

#include <functional>

namespace parlox::conversation {

// The emoticon picker's window ("frmtip"): a small tool window, "Emoticons", with three rows of
// six picture buttons (pictures 1 to 18). A click on one hands its number on and hides the
// window; closed by its close box, the window goes.
class EmoticonPickerWindow : public QWidget {
public:
    static constexpr const char* Caption = "Emoticons";
    // The window's size and a button's, in twips: six buttons wide.
    static constexpr int WidthTwips = 2400;
    static constexpr int HeightTwips = 1530;
    static constexpr int ButtonWidthTwips = 400;
    static constexpr int RowHeightTwips = 375;

    EmoticonPickerWindow(std::function<void(int picture)> picked, QWidget* parent);
};

} // namespace parlox::conversation
