#pragma once

#include <string>

namespace parlox::platform {

// Tells the user of something that needs him while he looks elsewhere: a desktop notification
// and the window manager's attention mark.
class Notifier {
public:
    virtual ~Notifier() = default;
    // `windowActive`: whether the window it happened in is the active child window. The
    // notification is shown unless that window is active and the program has the focus.
    virtual void notify(const std::string& title, const std::string& text, bool windowActive) = 0;
};

} // namespace parlox::platform
