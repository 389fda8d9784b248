#pragma once

#include "platform/Rgb.h"
#include "platform/WindowFrame.h"

#include <string>
#include <vector>

namespace parlox::platform {

// What the save dialog returns: one file, or nothing when cancelled.
struct SaveDialogResult {
    int count = 0;                  // 1, or 0 when cancelled
    std::vector<std::string> names; // the file name without its folder
    std::string folder;             // ending with the separator; empty when cancelled
    bool cancelled = true;
};

// What the font dialog returns; the name is empty when cancelled.
struct FontDialogResult {
    std::string name;
    bool cancelled = true;
    bool bold = false; // a weight above normal
    bool italic = false;
    int size = 0; // whole points, halves to the even neighbour
    bool underline = false;
    bool strikeout = false;
    Rgb colour{0, 0, 0};
};

// Where a dialog opens: centred over the window that owns it, or on the screen.
enum class Centring { OverOwner, OnScreen };

// The save and font dialogs, shown over a window and waited for.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // A dialog for saving a text file ("Text files", *.txt).
    virtual SaveDialogResult showSaveDialog(WindowFrame& owner, Centring centring) = 0;
    // A font dialog starting from the face name given.
    virtual FontDialogResult showFontDialog(WindowFrame& owner, const std::string& fontName,
                                            Centring centring) = 0;
};

// A font size in tenths of a point as whole points, halves to the even neighbour (105 is 10,
// 115 is 12).
int wholePoints(int tenths);

} // namespace parlox::platform
