#pragma once

#include "platform/SettingsStore.h"

#include <QSettings>

namespace parlox::platform {

// The settings store over QSettings: INI format, user scope, organisation and application
// "Parlox", so the file is $XDG_CONFIG_HOME/Parlox/Parlox.conf. Sections are groups.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    std::string read(const std::string& section, const std::string& key,
                     const std::string& defaultText) const override;
    void write(const std::string& section, const std::string& key,
               const std::string& text) override;
    QString fileName() const { return m_settings.fileName(); }

private:
    mutable QSettings m_settings;
};

} // namespace parlox::platform
