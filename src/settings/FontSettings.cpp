/*
 * Turns the stored size text into a point size, using the default when it is not a number or is
 * out of range.
 */
#include "settings/FontSettings.h"

#include "settings/SettingsReader.h"

namespace parlox::settings {

int FontSettings::pointSize() const {
    const std::optional<long> points = parseNumber(size);
    if (!points || *points < MinPointSize || *points > MaxPointSize)
        return DefaultPointSize;
    return static_cast<int>(*points);
}

} // namespace parlox::settings
