#pragma once

#include "conversation/DirectoryWindow.h"

namespace parlox::conversation {

// A window the directory lists but whose behaviour lives elsewhere: the main window and the
// options dialog, which hold the fixed places 0 and 2.
class FixedWindow : public DirectoryWindow {
public:
    FixedWindow(WindowKind kind, platform::WindowFrame& frame) : m_kind(kind), m_frame(frame) {}
    WindowKind kind() const override { return m_kind; }
    platform::WindowFrame& frame() override { return m_frame; }

private:
    WindowKind m_kind;
    platform::WindowFrame& m_frame;
};

} // namespace parlox::conversation
