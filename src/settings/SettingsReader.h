#pragma once

#include "platform/SettingsStore.h"
#include "state/ConnectionInfo.h"
#include "state/FilterSettings.h"
#include "state/FontSettings.h"
#include "state/HighlightSettings.h"
#include "state/ShowOptions.h"
#include "state/StoredValues.h"

#include <optional>
#include <string>

namespace parlox::settings {

// Reads settings by the program's rules: defaults are handed to the store in their text form,
// and a stored text that is not what the key expects reads as the default.
class SettingsReader {
public:
    explicit SettingsReader(const platform::SettingsStore& store) : m_store(store) {}

    bool flag(const std::string& section, const std::string& key, bool defaultValue) const;
    long number(const std::string& section, const std::string& key, long defaultValue) const;
    std::string text(const std::string& section, const std::string& key,
                     const std::string& defaultText) const;

    state::FontSettings fontSettings() const;
    state::FilterSettings filterSettings() const;
    state::ShowOptions showOptions() const;
    bool connectOnStart() const;
    // The connection texts of the last Connect. The nick password is not kept here.
    state::ConnectionInfo connectionInfo() const;
    state::HighlightSettings highlightSettings() const;
    // The port the ident responder listens on: DefaultIdentPort when absent or not a port
    // number 1..65535.
    int identPort() const;
    static constexpr int DefaultIdentPort = 113;
    // "chkListUsers" as the check box value.
    int listUsersCheck() const;
    // "Environment"/"MDI" as the "MDI" check box value: "True" 1, "False" 0, else the number.
    int mdiCheck() const;

private:
    const platform::SettingsStore& m_store;
};

} // namespace parlox::settings
