/*
 * Reads the stored size text as points, using the default when it is no whole number or out of
 * range, as with "300".
 */
#include "state/FontSettings.h"

#include "state/StoredValues.h"

namespace parlox::state {

int FontSettings::pointSize() const {
    const std::optional<long> points = parseNumber(size);
    if (!points || *points < MinPointSize || *points > MaxPointSize)
        return DefaultPointSize;
    return static_cast<int>(*points);
}

} // namespace parlox::state
