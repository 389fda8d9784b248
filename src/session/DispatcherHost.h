#pragma once

#include "platform/RichTextView.h"
#include "platform/StatusLine.h"

namespace parlox::session {

// What the dispatcher needs of the main window.
class DispatcherHost {
public:
    virtual ~DispatcherHost() = default;
    // The rich text view of the active child window; null when it has none.
    virtual platform::RichTextView* activeChildView() = 0;
    virtual platform::StatusLine& statusLine() = 0;
    // Shows the options dialog at its nick registration page.
    virtual void showNickRegistration() = 0;
};

} // namespace parlox::session
