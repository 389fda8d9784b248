#pragma once

#include <string_view>

namespace parlox::platform {

// The one-line status line along the bottom of the main window.
class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void setText(std::string_view bytes) = 0;
};

} // namespace parlox::platform
