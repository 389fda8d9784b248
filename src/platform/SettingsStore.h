#pragma once

#include <string>

namespace parlox::platform {

// The per-user settings store: texts filed by section and key under the application "Parlox".
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or defaultText when the key is absent.
    virtual std::string read(const std::string& section, const std::string& key,
                             const std::string& defaultText) const = 0;
    // Stores at once; a later read in this or a later run returns it.
    virtual void write(const std::string& section, const std::string& key,
                       const std::string& text) = 0;
};

} // namespace parlox::platform
