#pragma once

#include "platform/WindowFrame.h"

namespace parlox::conversation {

// Reads and moves a conversation window's controls, laid out as `Layout` (where each control
// sits, in twips, relative to the window's client area); the window's widget provides it.
template <typename Layout> class ControlPlacement {
public:
    virtual ~ControlPlacement() = default;
    virtual Layout placement() const = 0;
    virtual void place(const Layout& layout) = 0;

    // Moves the controls to where `layoutFor(width, height, current)` puts them in a window of
    // the given outer size, starting from where they are; they are not touched when that
    // changes nothing.
    template <typename LayoutFor>
    void follow(const platform::TwipsRect& window, LayoutFor layoutFor) {
        const Layout current = placement();
        const Layout next = layoutFor(window.width, window.height, current);
        if (next != current)
            place(next);
    }
};

} // namespace parlox::conversation
