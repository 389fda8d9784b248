#pragma once

#include "conversation/PrivateWindowHost.h"
#include "platform/MessageBoxes.h"
#include "platform/qt/QtFileDialogs.h"

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace parlox::app {

// What a private window asks of the program: the message boxes, the main window, a save dialog
// over the private window itself, file offers and the emoticon picker.
class PrivateWindowLink : public conversation::PrivateWindowHost {
public:
    struct Services {
        platform::MessageBoxes& boxes;
        QWidget& mainWindow;
        platform::QtFileDialogs& fileDialogs;
        std::function<void(const std::string& nick)> sendFile;
        std::function<void(const std::string& caption)> openEmoticonPicker;
    };

    // `window` is the private window's own: a child window of the main window, or a free one.
    PrivateWindowLink(Services services, QWidget& window)
        : m_services(std::move(services)), m_window(window) {}

    bool ask(const std::string& text) override { return m_services.boxes.ask(text); }
    void inform(const std::string& text) override { m_services.boxes.inform(text); }
    void showMainWindow() override;
    std::optional<std::string> chooseSaveName() override;
    bool sendsFiles() const override { return true; }
    void sendFile(const std::string& nick) override { m_services.sendFile(nick); }
    void openEmoticonPicker(const std::string& caption) override {
        m_services.openEmoticonPicker(caption);
    }

private:
    Services m_services;
    QWidget& m_window;
};

} // namespace parlox::app
