#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace parlox::platform {

// The application's style, except that each standard icon (asked for without a style option)
// is made once and then shared. Every MDI child window puts seven of them into its window
// menu; made anew, they cost each window the decoding of their pictures and some 36 KB.
class QtSharedIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QHash<int, QIcon> m_icons; // by icon and layout direction
};

} // namespace parlox::platform
