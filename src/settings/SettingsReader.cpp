#include "settings/SettingsReader.h"

#include "settings/SettingsKeys.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace parlox::settings {

namespace {

std::string trimmed(const std::string& text) {
    auto notBlank = [](unsigned char c) { return !std::isspace(c); };
    auto first = std::find_if(text.begin(), text.end(), notBlank);
    auto last = std::find_if(text.rbegin(), text.rend(), notBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

bool equalsIgnoringCase(const std::string& a, const char* b) {
    std::string lower;
    for (unsigned char c : a)
        lower += static_cast<char>(std::tolower(c));
    return lower == b;
}

// Any decimal number, fractions included, as a flag would take it.
std::optional<double> parseDecimal(const std::string& text) {
    std::string t = trimmed(text);
    if (t.empty())
        return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string flagText(bool value) {
    return value ? "True" : "False";
}

} // namespace

std::optional<bool> parseFlag(const std::string& text) {
    std::string t = trimmed(text);
    if (equalsIgnoringCase(t, "true"))
        return true;
    if (equalsIgnoringCase(t, "false"))
        return false;
    if (auto value = parseDecimal(t))
        return *value != 0.0;
    return std::nullopt;
}

std::optional<long> parseNumber(const std::string& text) {
    std::string t = trimmed(text);
    long value = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || error != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return value;
}

bool SettingsReader::flag(const std::string& section, const std::string& key,
                          bool defaultValue) const {
    return parseFlag(m_store.read(section, key, flagText(defaultValue))).value_or(defaultValue);
}

long SettingsReader::number(const std::string& section, const std::string& key,
                            long defaultValue) const {
    return parseNumber(m_store.read(section, key, std::to_string(defaultValue)))
        .value_or(defaultValue);
}

std::string SettingsReader::text(const std::string& section, const std::string& key,
                                 const std::string& defaultText) const {
    return m_store.read(section, key, defaultText);
}

FontSettings SettingsReader::fontSettings() const {
    FontSettings defaults;
    FontSettings fonts;
    fonts.fontName = text(keys::Fonts, keys::Font, defaults.fontName);
    fonts.bold = text(keys::Fonts, keys::Bold, defaults.bold);
    fonts.size = text(keys::Fonts, keys::Size, defaults.size);
    fonts.underline = text(keys::Fonts, keys::Underline, defaults.underline);
    fonts.nickBlue = flag(keys::Fonts, keys::NickBlue, defaults.nickBlue);
    return fonts;
}

FilterSettings SettingsReader::filterSettings() const {
    FilterSettings filter;
    filter.filterWords = flag(keys::Filter, keys::FilterWords, false);
    filter.filterUrl = flag(keys::Filter, keys::FilterUrl, false);
    filter.disableWhispers = flag(keys::Filter, keys::FilterWhisper, false);
    return filter;
}

ShowOptions SettingsReader::showOptions() const {
    ShowOptions defaults;
    ShowOptions show;
    show.join = flag(keys::Show, keys::ShowJoin, defaults.join);
    show.leave = flag(keys::Show, keys::ShowLeave, defaults.leave);
    show.mode = flag(keys::Show, keys::ShowMode, defaults.mode);
    show.kick = flag(keys::Show, keys::ShowKick, defaults.kick);
    show.nickChange = flag(keys::Show, keys::ShowNickChange, defaults.nickChange);
    return show;
}

bool SettingsReader::connectOnStart() const {
    return flag(keys::Show, keys::ConnectOnStart, false);
}

ConnectionInfo SettingsReader::connectionInfo() const {
    ConnectionInfo defaults;
    ConnectionInfo info;
    info.server = text(keys::Connection, keys::Server, defaults.server);
    info.channel = text(keys::Connection, keys::Channel, defaults.channel);
    info.email = text(keys::Connection, keys::Email, defaults.email);
    info.nick = text(keys::Connection, keys::Nick, defaults.nick);
    info.realname = text(keys::Connection, keys::RealName, defaults.realname);
    info.serverPass = text(keys::Connection, keys::ServerPass, defaults.serverPass);
    info.connectOnStart = connectOnStart();
    info.sasl = flag(keys::Connection, keys::Sasl, defaults.sasl);
    info.saslWithoutTls = flag(keys::Connection, keys::SaslWithoutTls, defaults.saslWithoutTls);
    return info;
}

int SettingsReader::listUsersCheck() const {
    return static_cast<int>(number(keys::Show, keys::ListUsers, 1));
}

int SettingsReader::mdiCheck() const {
    std::string stored = trimmed(m_store.read(keys::Environment, keys::Mdi, "1"));
    if (equalsIgnoringCase(stored, "true"))
        return 1;
    if (equalsIgnoringCase(stored, "false"))
        return 0;
    return static_cast<int>(parseNumber(stored).value_or(1));
}

} // namespace parlox::settings
