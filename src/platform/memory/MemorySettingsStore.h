/*
 * Keeps settings in a map keyed by the (section, key) pair, so one key in two sections holds two
 * values.
 */
#pragma once

#include "platform/SettingsStore.h"

#include <map>
#include <utility>

namespace parlox::platform {

class MemorySettingsStore : public SettingsStore {
public:
    std::string read(const std::string& section, const std::string& key,
                     const std::string& defaultText) const override {
        auto found = m_values.find({section, key});
        // A missing pair gives the caller's default without storing it.
        return found == m_values.end() ? defaultText : found->second;
    }
    void write(const std::string& section, const std::string& key,
               const std::string& text) override {
        m_values[{section, key}] = text;
    }
    bool contains(const std::string& section, const std::string& key) const {
        // Tells an unwritten setting from one written with the same text as the default.
        return m_values.count({section, key}) != 0;
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_values;
};

} // namespace parlox::platform
