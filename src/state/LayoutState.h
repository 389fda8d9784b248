#pragma once

namespace parlox::state {

// Window-size bookkeeping shared by the frame, the panel strip and the channel windows.
// Sizes in twips.
struct LayoutState {
    bool panelStripActive = false;  // the user is working the panel strip
    bool childrenMaximized = false; // channel windows are shown maximised
    int childHeight = 0;            // normal height of a channel window
    int childWidth = 0;             // normal width of a channel window
};

} // namespace parlox::state
