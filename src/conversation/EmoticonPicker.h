#pragma once

#include "conversation/WindowDirectory.h"

#include <string>

namespace parlox::conversation {

// The emoticon picker ("frmtip"): one for the whole program, remembering the caption of the
// window that opened it last (`tag2`). A picked picture types its first shorthand at the end of
// the input line of every window with that caption; the renderer turns it back into the picture.
class EmoticonPicker {
public:
    // The pictures offered, in rows of six: 1 to 18.
    static constexpr int Rows = 3;
    static constexpr int PerRow = 6;

    explicit EmoticonPicker(const WindowDirectory& directory) : m_directory(directory) {}

    // A window opened the picker.
    void opened(const std::string& caption) { m_tag2 = caption; }
    const std::string& tag2() const { return m_tag2; }
    // `pasteicon`: the first shorthand of the picture goes at the end of the input line of every
    // window (but the main window) captioned `tag2`, which gets the keyboard with the caret at
    // the end. Nothing happens when no such window is left.
    void pasteicon(int picture);

private:
    const WindowDirectory& m_directory;
    std::string m_tag2;
};

} // namespace parlox::conversation
