/*
 * Reads typed values out of the settings store and builds the grouped settings structs from them.
 * flag and number turn stored text into a bool or long, falling back to the caller's default when
 * the text does not parse. The group readers take each default from a default-constructed struct
 * where one is used, so a missing key and a malformed one both end as that default.
 */
#include "settings/SettingsReader.h"

#include "irc/Mentions.h"
#include "platform/AsciiCase.h"
#include "settings/SettingsKeys.h"

namespace parlox::settings {

namespace {

std::string flagText(bool value) {
    return value ? "True" : "False";
}

} // namespace

bool SettingsReader::flag(const std::string& section, const std::string& key,
                          bool defaultValue) const {
    // The default is handed to the store as "True"/"False" text and the result is parsed; value_or
    // supplies defaultValue whenever the stored text gives none.
    return state::parseFlag(m_store.read(section, key, flagText(defaultValue)))
        .value_or(defaultValue);
}

long SettingsReader::number(const std::string& section, const std::string& key,
                            long defaultValue) const {
    return state::parseNumber(m_store.read(section, key, std::to_string(defaultValue)))
        .value_or(defaultValue);
}

std::string SettingsReader::text(const std::string& section, const std::string& key,
                                 const std::string& defaultText) const {
    return m_store.read(section, key, defaultText);
}

state::FontSettings SettingsReader::fontSettings() const {
    state::FontSettings defaults;
    state::FontSettings fonts;
    fonts.fontName = text(keys::Fonts, keys::Font, defaults.fontName);
    // Bold, size and underline keep the stored text unparsed, unlike nickBlue.
    fonts.bold = text(keys::Fonts, keys::Bold, defaults.bold);
    fonts.size = text(keys::Fonts, keys::Size, defaults.size);
    fonts.underline = text(keys::Fonts, keys::Underline, defaults.underline);
    fonts.nickBlue = flag(keys::Fonts, keys::NickBlue, defaults.nickBlue);
    return fonts;
}

state::FilterSettings SettingsReader::filterSettings() const {
    state::FilterSettings filter;
    // Every filter is off unless the store says otherwise.
    filter.filterWords = flag(keys::Filter, keys::FilterWords, false);
    filter.filterUrl = flag(keys::Filter, keys::FilterUrl, false);
    filter.disableWhispers = flag(keys::Filter, keys::FilterWhisper, false);
    return filter;
}

state::ShowOptions SettingsReader::showOptions() const {
    state::ShowOptions defaults;
    state::ShowOptions show;
    show.join = flag(keys::Show, keys::ShowJoin, defaults.join);
    show.leave = flag(keys::Show, keys::ShowLeave, defaults.leave);
    show.mode = flag(keys::Show, keys::ShowMode, defaults.mode);
    show.kick = flag(keys::Show, keys::ShowKick, defaults.kick);
    show.nickChange = flag(keys::Show, keys::ShowNickChange, defaults.nickChange);
    return show;
}

bool SettingsReader::connectOnStart() const {
    // Read from the show section, not the connection section, even though connectionInfo copies it
    // in.
    return flag(keys::Show, keys::ConnectOnStart, false);
}

state::ConnectionInfo SettingsReader::connectionInfo() const {
    state::ConnectionInfo defaults;
    state::ConnectionInfo info;
    info.server = text(keys::Connection, keys::Server, defaults.server);
    info.channel = text(keys::Connection, keys::Channel, defaults.channel);
    info.email = text(keys::Connection, keys::Email, defaults.email);
    info.nick = text(keys::Connection, keys::Nick, defaults.nick);
    info.realname = text(keys::Connection, keys::RealName, defaults.realname);
    info.connectOnStart = connectOnStart();
    info.sasl = flag(keys::Connection, keys::Sasl, defaults.sasl);
    info.saslWithoutTls = flag(keys::Connection, keys::SaslWithoutTls, defaults.saslWithoutTls);
    info.reconnect = flag(keys::Connection, keys::Reconnect, defaults.reconnect);
    info.quitMessage = text(keys::Connection, keys::QuitMessage, defaults.quitMessage);
    return info;
}

state::HighlightSettings SettingsReader::highlightSettings() const {
    state::HighlightSettings highlight;
    highlight.notify = flag(keys::Highlight, keys::HighlightNotify, highlight.notify);
    // The raw text is kept alongside the word list built from it.
    highlight.wordsText = text(keys::Highlight, keys::HighlightWords, "");
    highlight.words = irc::highlightWords(highlight.wordsText);
    return highlight;
}

int SettingsReader::listUsersCheck() const {
    return static_cast<int>(number(keys::Show, keys::ListUsers, 1));
}

int SettingsReader::mdiCheck() const {
    // "true" and "false" in any ASCII case give 1 and 0, then a number is tried, and anything
    // else, a missing key included, gives 1. For example, "FALSE" gives 0, "2" gives 2 and "yes"
    // gives 1.
    std::string stored = state::trimmed(m_store.read(keys::Environment, keys::Mdi, "1"));
    if (platform::equalsIgnoringAsciiCase(stored, "true"))
        return 1;
    if (platform::equalsIgnoringAsciiCase(stored, "false"))
        return 0;
    return static_cast<int>(state::parseNumber(stored).value_or(1));
}

int SettingsReader::identPort() const {
    const long port = number(keys::Ident, keys::IdentPort, DefaultIdentPort);
    // An out-of-range port falls back to DefaultIdentPort rather than being clamped, so 0 and
    // 70000 both give the default. Checking the long first also keeps the int cast in range.
    return port >= 1 && port <= 65535 ? static_cast<int>(port) : DefaultIdentPort;
}

} // namespace parlox::settings
