/*
 * Turns a size in tenths of a point into whole points.
 */
#include "platform/FileDialogs.h"

namespace parlox::platform {

int wholePoints(int tenths) {
    const int whole = tenths / 10;
    const int rest = tenths % 10;
    // An exact half rounds up only from an odd whole: 125 gives 12, 135 gives 14.
    if (rest > 5 || (rest == 5 && whole % 2 != 0))
        return whole + 1;
    return whole;
}

} // namespace parlox::platform
