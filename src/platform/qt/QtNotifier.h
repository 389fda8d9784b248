#pragma once

#include "platform/Notifier.h"

#include <QPointer>
#include <QWidget>

namespace parlox::platform {

// Desktop notifications through the session bus's org.freedesktop.Notifications service, and
// the window manager's attention mark on the main window. Nothing is shown while the program
// has the focus and the user looks at the window it happened in. Without a notification
// service on the bus only the attention mark is set.
class QtNotifier : public Notifier {
public:
    explicit QtNotifier(QWidget* mainWindow) : m_mainWindow(mainWindow) {}
    void notify(const std::string& title, const std::string& text, bool windowActive) override;

    static constexpr const char* Service = "org.freedesktop.Notifications";
    static constexpr const char* Path = "/org/freedesktop/Notifications";

private:
    QPointer<QWidget> m_mainWindow;
};

} // namespace parlox::platform
