/*
 * Tests how SettingsReader turns a settings store into font, filter, show and connection settings.
 * These include the first-run defaults from an empty MemorySettingsStore and the text form in
 * which defaults reach the store. The tests also cover how stored flag text and the MDI and
 * list-users values are read, and which stored connection texts come back.
 */
#include "settings/SettingsReader.h"
#include "platform/memory/MemorySettingsStore.h"

#include <gtest/gtest.h>

using namespace parlox;

namespace {

// Records the defaults it is asked with, to check they are handed over in text form.
class DefaultsRecordingStore : public platform::SettingsStore {
public:
    // Answers every read with its default, so the reader behaves as if nothing were stored, and
    // records that default under "section/key".
    std::string read(const std::string& section, const std::string& key,
                     const std::string& defaultText) const override {
        defaults[section + "/" + key] = defaultText;
        return defaultText;
    }
    void write(const std::string&, const std::string&, const std::string&) override {}
    // mutable because read is const in the store interface.
    mutable std::map<std::string, std::string> defaults;
};

TEST(SettingsReader, EmptyStoreGivesTheFirstRunDefaults) {
    platform::MemorySettingsStore store;
    settings::SettingsReader reader(store);

    state::FontSettings fonts = reader.fontSettings();
    EXPECT_EQ(fonts.fontName, "Verdana");
    EXPECT_EQ(fonts.size, "12");
    EXPECT_EQ(fonts.bold, "False");
    EXPECT_EQ(fonts.underline, "False");
    EXPECT_TRUE(fonts.nickBlue);

    state::FilterSettings filter = reader.filterSettings();
    EXPECT_FALSE(filter.filterWords || filter.filterUrl || filter.disableWhispers);

    state::ShowOptions show = reader.showOptions();
    EXPECT_TRUE(show.join && show.kick && show.nickChange);
    EXPECT_FALSE(show.leave || show.mode);

    state::ConnectionInfo connection = reader.connectionInfo();
    EXPECT_FALSE(connection.connectOnStart);
    EXPECT_EQ(connection.channel, "#Parlox");
    EXPECT_EQ(connection.nick + connection.server + connection.realname + connection.email +
                  connection.pass,
              "");
    EXPECT_EQ(connection.serverPass, ""); // no PASS line unless the server has a password
    EXPECT_EQ(reader.listUsersCheck(), 1);
    EXPECT_EQ(reader.mdiCheck(), 1);
}

TEST(SettingsReader, DefaultsReachTheStoreInTextForm) {
    DefaultsRecordingStore store;
    settings::SettingsReader reader(store);
    reader.fontSettings();
    reader.showOptions();
    reader.listUsersCheck();
    // Booleans are handed over as "True" or "False", and numbers as their digits.
    EXPECT_EQ(store.defaults["fonts/bold"], "False");
    EXPECT_EQ(store.defaults["fonts/size"], "12");
    EXPECT_EQ(store.defaults["fonts/nickblue"], "True");
    EXPECT_EQ(store.defaults["show/join"], "True");
    EXPECT_EQ(store.defaults["show/chkListUsers"], "1");
}

// A stored text, the default passed to flag, and the truth value expected back.
struct FlagCase {
    const char* stored;
    bool defaultValue;
    bool expected;
};

class SettingsFlags : public testing::TestWithParam<FlagCase> {};

// "true" and "false" match in any letter case, and any non-zero number reads as true, including -1
// and 2.5. Other text, and empty text, gives the default.
TEST_P(SettingsFlags, ReadAsTruthValues) {
    platform::MemorySettingsStore store;
    store.write("show", "leave", GetParam().stored);
    EXPECT_EQ(settings::SettingsReader(store).flag("show", "leave", GetParam().defaultValue),
              GetParam().expected)
        << GetParam().stored;
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFlags,
                         testing::Values(FlagCase{"True", false, true},
                                         FlagCase{"true", false, true},
                                         FlagCase{"FALSE", true, false}, FlagCase{"1", false, true},
                                         FlagCase{"0", true, false}, FlagCase{"-1", false, true},
                                         FlagCase{"2.5", false, true},
                                         FlagCase{"yes", true, true}, // not a flag: the default
                                         FlagCase{"yes", false, false}, FlagCase{"", true, true}),
                         [](const auto& info) { return "Flag" + std::to_string(info.index); });

// MDI reads "True" or "1" as 1 and "False" or "0" as 0, and unreadable text such as "junk" as 1.
// The same reader sees each new write, so it reads the store on every call.
TEST(SettingsReader, MdiAndListUsersReadByTheirOwnRules) {
    platform::MemorySettingsStore store;
    settings::SettingsReader reader(store);
    const std::pair<const char*, int> mdi[] = {
        {"True", 1}, {"False", 0}, {"0", 0}, {"1", 1}, {"junk", 1}};
    for (auto [stored, expected] : mdi) {
        store.write("Environment", "MDI", stored);
        EXPECT_EQ(reader.mdiCheck(), expected) << stored;
    }
    store.write("show", "chkListUsers", "0");
    EXPECT_EQ(reader.listUsersCheck(), 0);
}

TEST(SettingsReader, StoredConnectionTextsComeBack) {
    platform::MemorySettingsStore store;
    store.write("connection", "nick", "kim");
    store.write("connection", "channel", "#a,#b");
    store.write("connection", "serverpass", "other");
    // "1" turns on connecting at start.
    store.write("show", "chkstart", "1");
    state::ConnectionInfo info = settings::SettingsReader(store).connectionInfo();
    EXPECT_EQ(info.nick, "kim");
    EXPECT_EQ(info.channel, "#a,#b");
    // A server password left by an older version is the connect dialog's to move to the keyring.
    EXPECT_EQ(info.serverPass, "");
    EXPECT_TRUE(info.connectOnStart);
}

} // namespace
