#pragma once

#include "platform/WindowFrame.h"

#include <cstdint>
#include <string>

namespace parlox::transfer {

// The sending window's controls ("frmnet"). The widget forwards its buttons, its closing and
// its focus loss to the SendWindow that owns the transfer.
class SendView {
public:
    enum class Text {
        Status,   // lbltext: the status line at the top
        Nick,     // lblnickname
        Address,  // lbladdress
        Progress, // lblprogress
    };

    virtual ~SendView() = default;
    virtual void setText(Text which, const std::string& text) = 0;
    // The progress bar, from 0 to `maximum`.
    virtual void setProgress(std::uint64_t value, std::uint64_t maximum) = 0;
    // Shows OK and hides Cancel once there is nothing left to cancel; the reverse before.
    virtual void setFinished(bool finished) = 0;
    virtual platform::WindowFrame& frame() = 0;
    // Closes the window.
    virtual void close() = 0;
};

} // namespace parlox::transfer
