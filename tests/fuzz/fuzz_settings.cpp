// Any bytes as stored settings: each line of the input is the stored text of one key, in the
// order of the table below (keys past the last line are absent). Every reading rule runs over
// them; none may fail or throw, a stored text a key does not take reads as the default, and the
// values that are bounded stay within their bounds.
#include "irc/IdentResponder.h"
#include "platform/memory/MemorySettingsStore.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsReader.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace keys = parlox::settings::keys;
using parlox::settings::SettingsReader;

struct Key {
    const char* section;
    const char* key;
};

constexpr std::array<Key, 24> Keys{{
    {keys::Fonts, keys::Font},
    {keys::Fonts, keys::Bold},
    {keys::Fonts, keys::Size},
    {keys::Fonts, keys::Underline},
    {keys::Fonts, keys::NickBlue},
    {keys::Show, keys::ConnectOnStart},
    {keys::Show, keys::ListUsers},
    {keys::Show, keys::ShowJoin},
    {keys::Show, keys::ShowLeave},
    {keys::Show, keys::ShowMode},
    {keys::Show, keys::ShowKick},
    {keys::Show, keys::ShowNickChange},
    {keys::Filter, keys::FilterWords},
    {keys::Filter, keys::FilterUrl},
    {keys::Filter, keys::FilterWhisper},
    {keys::Environment, keys::Mdi},
    {keys::Connection, keys::Server},
    {keys::Connection, keys::Channel},
    {keys::Connection, keys::Email},
    {keys::Connection, keys::Nick},
    {keys::Connection, keys::Pass},
    {keys::Connection, keys::RealName},
    {keys::Connection, keys::ServerPass},
    {keys::Ident, keys::IdentPort},
}};

void check(bool holds) {
    if (!holds)
        std::abort();
}

void readAll(const parlox::platform::MemorySettingsStore& store) {
    const SettingsReader reader(store);
    const parlox::state::FontSettings fonts = reader.fontSettings();
    const int points = fonts.pointSize();
    check(points >= parlox::state::FontSettings::MinPointSize &&
          points <= parlox::state::FontSettings::MaxPointSize);
    check(fonts.fontName == store.read(keys::Fonts, keys::Font, "Verdana"));
    (void)reader.filterSettings();
    (void)reader.showOptions();
    (void)reader.connectOnStart();
    const parlox::state::ConnectionInfo connection = reader.connectionInfo();
    // Neither password is ever read from the settings: both live in the keyring.
    check(connection.pass.empty() && connection.serverPass.empty());
    (void)reader.listUsersCheck();
    (void)reader.mdiCheck();
    const int identPort = parlox::settings::SettingsReader(store).identPort();
    check(identPort >= 1 && identPort <= 65535);

    // Each key read as a flag and as a number: a text that is neither reads as the default.
    for (const Key& key : Keys) {
        const std::string stored = store.read(key.section, key.key, "");
        const std::optional<bool> flag = parlox::state::parseFlag(stored);
        const bool readTrue = reader.flag(key.section, key.key, true);
        const bool readFalse = reader.flag(key.section, key.key, false);
        if (store.contains(key.section, key.key) && flag)
            check(readTrue == *flag && readFalse == *flag);
        else if (!flag)
            check(readTrue && !readFalse);

        const std::optional<long> number = parlox::state::parseNumber(stored);
        const long readOne = reader.number(key.section, key.key, 1);
        const long readTwo = reader.number(key.section, key.key, 2);
        if (store.contains(key.section, key.key) && number) {
            check(readOne == *number && readTwo == *number);
            check(parlox::state::parseNumber(std::to_string(*number)) == number);
        } else if (!number) {
            check(readOne == 1 && readTwo == 2);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    parlox::platform::MemorySettingsStore store;
    for (const Key& key : Keys) {
        if (input.empty())
            break;
        const std::size_t end = input.find('\n');
        store.write(key.section, key.key, std::string(input.substr(0, end)));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    readAll(store); // an exception that escapes ends the run as a crash
    return 0;
}
