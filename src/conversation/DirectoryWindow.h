#pragma once

#include "platform/InputLine.h"
#include "platform/RichTextView.h"
#include "platform/WindowFrame.h"

namespace parlox::conversation {

enum class WindowKind { Frame, Status, Dialog, Channel, Private, Other };

// A window as the window list sees it: its kind, its frame (caption, tag) and, for
// conversation windows, its rich text view.
class DirectoryWindow {
public:
    virtual ~DirectoryWindow() = default;
    virtual WindowKind kind() const = 0;
    virtual platform::WindowFrame& frame() = 0;
    virtual platform::RichTextView* view() { return nullptr; }
    // The input line of a window the user types into.
    virtual platform::InputLine* inputLine() { return nullptr; }
};

} // namespace parlox::conversation
