#pragma once

#include "platform/Rgb.h"

#include <optional>

namespace parlox::platform {

// The look of one run of text in a rich text view.
struct TextStyle {
    std::optional<Rgb> foreground; // none: the view's default text colour
    std::optional<Rgb> background; // none: no highlight
    bool bold = false;
    bool underline = false;
    int pointSize = 0; // 0: the view's font size
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

} // namespace parlox::platform
