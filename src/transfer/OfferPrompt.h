#pragma once

#include <string>

namespace parlox::transfer {

// What the offer prompt ("frmdownload") shows: its caption, its text of seven lines joined by
// line feeds, and whether its Yes button may be pressed. The buttons read "Yes" and "No".
struct OfferPrompt {
    // The prompt's height and its buttons' top, in twips.
    static constexpr int Height = 4000;
    static constexpr int ButtonTop = Height - 1000;

    std::string caption;
    std::string text;
    bool yesEnabled = true;
};

} // namespace parlox::transfer
