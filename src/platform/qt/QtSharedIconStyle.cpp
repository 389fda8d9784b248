/*
 * Caches each standard icon asked for without a style option under its icon and layout direction,
 * so later requests get the same shared QIcon; requests with an option go straight to the base
 * style.
 */
#include "platform/qt/QtSharedIconStyle.h"

#include <QGuiApplication>
#include <QWidget>

namespace parlox::platform {

QIcon QtSharedIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // Arrows point the other way from right to left.
    const bool rightToLeft = widget ? widget->isRightToLeft() : QGuiApplication::isRightToLeft();
    // Two keys per icon: an icon of value 5 gives key 10 left to right and 11 right to left.
    const int key = static_cast<int>(standardIcon) * 2 + (rightToLeft ? 1 : 0);
    auto found = m_icons.constFind(key);
    if (found == m_icons.constEnd())
        found = m_icons.insert(key, QProxyStyle::standardIcon(standardIcon, option, widget));
    return *found;
}

} // namespace parlox::platform
