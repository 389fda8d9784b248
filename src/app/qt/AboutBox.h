#pragma once

#include "platform/MessageBoxes.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace parlox::app {

// What the about box's "System Info..." button uses; each left empty takes the real one.
struct AboutBoxServices {
    // Message boxes; none: Qt message boxes over the about box.
    platform::MessageBoxes* boxes = nullptr;
    // The path of the system information program to start; empty when none is installed.
    std::function<QString()> findSystemInfo;
    // Starts the program without waiting for it; returns false when it did not start.
    std::function<bool(const QString& program)> start;
};

// The about box ("frmAbout"): the application's title and version, the user's IP address and
// host name as the server connection sees them, the author and the product's web and mail
// addresses. Shown without blocking the main window. "OK" (also Enter and Esc) closes it;
// "System Info..." starts the desktop's system information program, or says there is none.
class AboutBox : public QDialog {
public:
    static constexpr const char* ApplicationTitle = "Parlox";
    static constexpr const char* Author = "The Parlox developers";
    static constexpr const char* MailAddress = "mailto:parlox@example.org";
    static constexpr const char* SystemInfoUnavailable =
        "System Information Is Unavailable At This Time";
    // The system information programs looked for on PATH, the first found being started.
    static constexpr std::array<const char*, 4> SystemInfoPrograms = {
        "hardinfo2", "hardinfo", "kinfocenter", "gnome-system-monitor"};

    using Services = AboutBoxServices;

    AboutBox(const std::string& ipAddress, const std::string& hostName, QWidget* parent = nullptr,
             Services services = {});
    ~AboutBox() override;

    // The addresses shown, for a box shown again after the connection changed.
    void setAddresses(const std::string& ipAddress, const std::string& hostName);

    // The first of SystemInfoPrograms found on PATH; empty for none.
    static QString installedSystemInfo();

    // "System Info...": starts the program found, or tells the user that there is none (or that
    // it could not be started).
    void systemInfo();

    QLabel& versionLabel() { return *m_version; }
    QLabel& ipLabel() { return *m_ip; }
    QLabel& hostLabel() { return *m_host; }
    QPushButton& okButton() { return *m_ok; }
    QPushButton& systemInfoButton() { return *m_systemInfo; }

private:
    std::unique_ptr<platform::MessageBoxes> m_ownBoxes;
    platform::MessageBoxes* m_boxes;
    std::function<QString()> m_findSystemInfo;
    std::function<bool(const QString&)> m_start;
    QLabel* m_version;
    QLabel* m_ip;
    QLabel* m_host;
    QPushButton* m_ok;
    QPushButton* m_systemInfo;
};

} // namespace parlox::app
