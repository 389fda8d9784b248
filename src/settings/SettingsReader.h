#pragma once

#include "platform/SettingsStore.h"
#include "settings/ConnectionInfo.h"
#include "settings/FilterSettings.h"
#include "settings/FontSettings.h"

#include <optional>
#include <string>

namespace parlox::settings {

// The Show menu's five check marks.
struct ShowOptions {
    bool join = true;
    bool leave = false;
    bool mode = false;
    bool kick = true;
    bool nickChange = true;
};

// "True"/"False" in any letter case, or a number (non-zero is true); anything else: none.
std::optional<bool> parseFlag(const std::string& text);
// A whole number, blanks around it allowed; anything else: none.
std::optional<long> parseNumber(const std::string& text);

// Reads settings by the program's rules: defaults are handed to the store in their text form,
// and a stored text that is not what the key expects reads as the default.
class SettingsReader {
public:
    explicit SettingsReader(const platform::SettingsStore& store) : m_store(store) {}

    bool flag(const std::string& section, const std::string& key, bool defaultValue) const;
    long number(const std::string& section, const std::string& key, long defaultValue) const;
    std::string text(const std::string& section, const std::string& key,
                     const std::string& defaultText) const;

    FontSettings fontSettings() const;
    FilterSettings filterSettings() const;
    ShowOptions showOptions() const;
    bool connectOnStart() const;
    // The connection texts of the last Connect. The nick password is not kept here.
    ConnectionInfo connectionInfo() const;
    // "chkListUsers" as the check box value.
    int listUsersCheck() const;
    // "Environment"/"MDI" as the "MDI" check box value: "True" 1, "False" 0, else the number.
    int mdiCheck() const;

private:
    const platform::SettingsStore& m_store;
};

} // namespace parlox::settings
