/*
 * Converts rectangles between pixels and twips by scaling each field by TwipsPerPixel.
 */
#pragma once

#include "platform/WindowFrame.h"

#include <QRect>

namespace parlox::platform {

inline TwipsRect toTwips(const QRect& r) {
    return {r.x() * TwipsPerPixel, r.y() * TwipsPerPixel, r.width() * TwipsPerPixel,
            r.height() * TwipsPerPixel};
}

// Integer division truncates here, so at 15 twips a pixel, 29 twips give 1 pixel.
inline QRect toPixels(const TwipsRect& r) {
    return {r.left / TwipsPerPixel, r.top / TwipsPerPixel, r.width / TwipsPerPixel,
            r.height / TwipsPerPixel};
}

} // namespace parlox::platform
