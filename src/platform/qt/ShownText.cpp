/*
 * Cuts a caption's bytes to MaxShownBytes and decodes them into a QString for display.
 */
#include "platform/qt/ShownText.h"

#include "platform/BoundedDisplay.h"

namespace parlox::platform {

QString shownText(std::string_view bytes) {
    return QString::fromStdString(boundedDisplayUtf8(bytes, MaxShownBytes));
}

} // namespace parlox::platform
