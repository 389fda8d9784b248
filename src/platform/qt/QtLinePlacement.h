#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace parlox::platform {

// Where a conversation view has placed its lines in its viewport, and scrolling it: what the
// selection and the links need of the view they work in.
class QtLinePlacement {
public:
    // A line placed in the viewport: its number and the y of its top.
    struct Placed {
        std::uint64_t line;
        qreal top;
    };

    // The lines in view, top to bottom.
    virtual std::vector<Placed> placeLines() = 0;
    virtual void scrollByPixels(qreal dy) = 0;

protected:
    ~QtLinePlacement() = default;
};

} // namespace parlox::platform
