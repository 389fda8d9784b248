// The option pages' check boxes, their settings and the program's values, and nick registration.
#include "StatusRig.h"

#include "settings/OptionPages.h"
#include "settings/SettingsReader.h"
#include "settings/memory/MemoryConnectDialogView.h"
#include "settings/memory/MemoryOptionPagesView.h"

#include <gtest/gtest.h>

using namespace parlox;
using settings::OptionCheck;
using settings::RegisterBox;

namespace {

// Routes the view's change events to pages.changed, so setChecked on the view acts as a user's
// click and reaches the pages at once.
struct OptionsRig : test::EngineRig {
    OptionsRig() {
        view.onChanged = [this](OptionCheck check) { pages.changed(check); };
    }

    // general is the connect dialog's view, where registration copies the password.
    settings::MemoryOptionPagesView view;
    settings::MemoryConnectDialogView general;
    // Members are built in declaration order, so view and general must be declared before pages,
    // which keeps references to them.
    settings::OptionPages pages{{view, general, settings, boxes, channelHost, state}};

    // Missing keys read as "(none)", so an unwritten setting is told apart from "0" or "False".
    std::string stored(const char* section, const char* key) {
        return settings.read(section, key, "(none)");
    }
    // Fills the three boxes registerNick reads.
    void fillRegistration(const std::string& email, const std::string& password,
                          const std::string& confirmation) {
        view.texts = {{RegisterBox::Email, email},
                      {RegisterBox::Password, password},
                      {RegisterBox::Confirmation, confirmation}};
    }
};

// Each box is flipped away from its loaded state and back. After each flip the stored setting and
// the program's value must already follow.
TEST(OptionPages, EachBoxWritesItsSettingAndTheProgramsValueAtOnce) {
    struct Case {
        OptionCheck check;
        const char* section;
        const char* key;
        const char* on;
        const char* off;
        std::function<bool(const state::ProgramState&)> value;
    };
    // NickBlue stores True/False and the others store 1/0. ListUsers has no program value, so only
    // its setting is checked.
    const std::vector<Case> cases{
        {OptionCheck::NickBlue, "fonts", "nickblue", "True", "False",
         [](const state::ProgramState& s) { return s.fonts.nickBlue; }},
        {OptionCheck::ConnectOnStart, "show", "chkstart", "1", "0",
         [](const state::ProgramState& s) { return s.connection.connectOnStart; }},
        {OptionCheck::FilterWords, "filter", "filter", "1", "0",
         [](const state::ProgramState& s) { return s.filter.filterWords; }},
        {OptionCheck::FilterUrl, "filter", "url", "1", "0",
         [](const state::ProgramState& s) { return s.filter.filterUrl; }},
        {OptionCheck::DisableWhispers, "filter", "whisper", "1", "0",
         [](const state::ProgramState& s) { return s.filter.disableWhispers; }},
        {OptionCheck::ListUsers, "show", "chkListUsers", "1", "0", nullptr},
        {OptionCheck::LogConversations, "logs", "conversations", "1", "0",
         [](const state::ProgramState& s) { return s.logConversations; }},
        {OptionCheck::SaslLogin, "connection", "sasl", "1", "0",
         [](const state::ProgramState& s) { return s.connection.sasl; }},
        {OptionCheck::SaslWithoutTls, "connection", "saslwithouttls", "1", "0",
         [](const state::ProgramState& s) { return s.connection.saslWithoutTls; }},
        {OptionCheck::Reconnect, "connection", "reconnect", "1", "0",
         [](const state::ProgramState& s) { return s.connection.reconnect; }},
        {OptionCheck::Timestamps, "show", "timestamps", "1", "0",
         [](const state::ProgramState& s) { return s.timestamps; }},
        {OptionCheck::NickColours, "show", "nickcolours", "1", "0",
         [](const state::ProgramState& s) { return s.nickColours; }},
        {OptionCheck::NotifyMentions, "highlight", "notify", "1", "0",
         [](const state::ProgramState& s) { return s.highlight.notify; }},
    };
    // A fresh rig for each case keeps one box's flips from leaking into the next.
    for (const Case& c : cases) {
        OptionsRig rig;
        rig.pages.load();
        const bool before = rig.view.checked(c.check);
        rig.view.setChecked(c.check, !before);
        // For example, a box loaded clear must store its "on" text right after it is checked.
        EXPECT_EQ(rig.stored(c.section, c.key), before ? c.off : c.on) << c.key;
        if (c.value) {
            EXPECT_EQ(c.value(rig.state), !before) << c.key;
        }
        rig.view.setChecked(c.check, before);
        EXPECT_EQ(rig.stored(c.section, c.key), before ? c.on : c.off) << c.key;
        if (c.value) {
            EXPECT_EQ(c.value(rig.state), before) << c.key;
        }
    }
}

// Load reads "True" for the url filter and writes it back as "1". An MDI of "0" checks Hybrid and
// clears both Mdi and state.mdi. A program nickBlue cleared beforehand loads the box clear.
TEST(OptionPages, LoadSetsTheBoxesFromTheSettingsAndWritesThemBack) {
    OptionsRig rig;
    rig.settings.write("filter", "url", "True");
    rig.settings.write("Environment", "MDI", "0");
    rig.settings.write("show", "chkListUsers", "0");
    rig.state.fonts.nickBlue = false;
    rig.pages.load();
    EXPECT_TRUE(rig.view.checked(OptionCheck::FilterUrl));
    EXPECT_TRUE(rig.state.filter.filterUrl);
    EXPECT_EQ(rig.stored("filter", "url"), "1");
    EXPECT_FALSE(rig.view.checked(OptionCheck::Mdi));
    EXPECT_TRUE(rig.view.checked(OptionCheck::Hybrid));
    EXPECT_FALSE(rig.state.mdi);
    EXPECT_EQ(rig.stored("Environment", "MDI"), "0");
    EXPECT_FALSE(rig.view.checked(OptionCheck::ListUsers));
    EXPECT_FALSE(rig.view.checked(OptionCheck::NickBlue));
    EXPECT_FALSE(rig.view.checked(OptionCheck::FilterWords));
    EXPECT_FALSE(rig.view.checked(OptionCheck::LogConversations)); // off until asked for
}

// The quit message box shows the program's message and stores an edit at once, without the
// line breaks a QUIT line cannot carry.
TEST(OptionPages, TheQuitMessageIsShownAndAnEditStoredAtOnce) {
    // With no setting the box shows "Parlox". The typed CR LF is removed, and the same text
    // reaches the settings, the program state and a fresh SettingsReader.
    OptionsRig rig;
    rig.pages.load();
    EXPECT_EQ(rig.view.text(settings::OptionText::QuitMessage), "Parlox");
    EXPECT_TRUE(rig.view.checked(OptionCheck::Reconnect)) << "reconnecting is on by default";
    rig.view.setText(settings::OptionText::QuitMessage, "gone\r\nfishing");
    rig.pages.textEdited(settings::OptionText::QuitMessage);
    EXPECT_EQ(rig.stored("connection", "quitmessage"), "gonefishing");
    EXPECT_EQ(rig.state.connection.quitMessage, "gonefishing");
    EXPECT_EQ(settings::SettingsReader(rig.settings).connectionInfo().quitMessage, "gonefishing");
}

// flipBlueNick returns the new state. The first flip gives false, so the box loads checked; box,
// state and "True"/"False" setting follow each flip.
TEST(OptionPages, BlueNickFlipsItsBox) {
    OptionsRig rig;
    rig.pages.load();
    EXPECT_FALSE(rig.pages.flipBlueNick());
    EXPECT_FALSE(rig.view.checked(OptionCheck::NickBlue));
    EXPECT_FALSE(rig.state.fonts.nickBlue);
    EXPECT_EQ(rig.stored("fonts", "nickblue"), "False");
    EXPECT_TRUE(rig.pages.flipBlueNick());
    EXPECT_EQ(rig.stored("fonts", "nickblue"), "True");
}

// Checking either box clears the other. Clearing Mdi by hand leaves both clear, stored as "0" like
// Hybrid.
TEST(OptionPages, MdiAndHybridAreAlternativesThatMayBothBeClear) {
    OptionsRig rig;
    rig.pages.load(); // no setting: "MDI"
    ASSERT_TRUE(rig.view.checked(OptionCheck::Mdi));
    ASSERT_TRUE(rig.state.mdi);

    rig.view.setChecked(OptionCheck::Hybrid, true);
    EXPECT_FALSE(rig.view.checked(OptionCheck::Mdi));
    EXPECT_EQ(rig.stored("Environment", "MDI"), "0");
    EXPECT_FALSE(rig.state.mdi);

    rig.view.setChecked(OptionCheck::Mdi, true);
    EXPECT_FALSE(rig.view.checked(OptionCheck::Hybrid));
    EXPECT_EQ(rig.stored("Environment", "MDI"), "1");
    EXPECT_TRUE(rig.state.mdi);

    rig.view.setChecked(OptionCheck::Mdi, false); // cleared by hand: both clear, as "Hybrid"
    EXPECT_FALSE(rig.view.checked(OptionCheck::Hybrid));
    EXPECT_EQ(rig.stored("Environment", "MDI"), "0");
    EXPECT_FALSE(rig.state.mdi);
}

// Each case breaks one rule: an email with no password, a password with no confirmation, no email,
// or a confirmation that differs only in letter case. A failed check shows its one message, sends
// nothing, keeps the dialog open and copies no password.
TEST(OptionPages, RegistrationChecksItsBoxesInOrder) {
    const std::vector<std::tuple<std::string, std::string, std::string, std::string>> cases{
        {"kim@example.org", "", "", "Enter your password please"},
        {"kim@example.org", "secret", "", "Enter your password once again to confirm"},
        {"", "secret", "secret", "Enter your email"},
        {"kim@example.org", "secret", "Secret", "Password mismatch"},
    };
    for (const auto& [email, password, confirmation, message] : cases) {
        OptionsRig rig;
        rig.connect();
        rig.fillRegistration(email, password, confirmation);
        rig.pages.registerNick();
        EXPECT_EQ(rig.boxes.shown, std::vector<std::string>{message});
        EXPECT_EQ(rig.socket().sent(), "");
        EXPECT_EQ(rig.view.registrationClosed, 0);
        EXPECT_EQ(rig.general.text(settings::ConnectDialogView::Box::Password), "");
    }
}

// Not connected, registration still closes its dialog and copies the password to the connect
// dialog, but shows "Connect first" and sends nothing.
TEST(OptionPages, RegisterSendsTheLineWhenConnectedAndKeepsThePasswordEitherWay) {
    OptionsRig rig;
    rig.fillRegistration("kim@example.org", "p4ss", "p4ss");
    rig.pages.registerNick(); // not connected
    EXPECT_EQ(rig.boxes.shown, std::vector<std::string>{"Connect first"});
    EXPECT_EQ(rig.view.registrationClosed, 1);
    EXPECT_EQ(rig.general.text(settings::ConnectDialogView::Box::Password), "p4ss");
    EXPECT_EQ(rig.socket().sent(), "");

    rig.connect();
    // Cleared so only the second attempt's box is counted.
    rig.boxes.shown.clear();
    rig.fillRegistration("kim@example.org\r\nQUIT", "p4ss", "p4ss");
    rig.pages.registerNick();
    // The CR LF typed into the email is removed, so the line stays one "nickserv register
    // <password> <email>" line.
    EXPECT_EQ(rig.socket().sent(), "nickserv register p4ss kim@example.orgQUIT\r\n");
    EXPECT_EQ(rig.boxes.shown, std::vector<std::string>{"Request sent!.Check your email."});
}

// The highlight words are stored as written and split into words at once.
TEST(OptionPages, HighlightWordsAreStoredAndSplitAtOnce) {
    // The setting keeps the text as typed minus CR LF, so "c++\r\nrelease" becomes one word,
    // "c++release", in both the program's list and the one SettingsReader gives.
    OptionsRig rig;
    rig.pages.load();
    rig.view.setText(settings::OptionText::HighlightWords, "parlox, c++\r\nrelease");
    rig.pages.textEdited(settings::OptionText::HighlightWords);
    EXPECT_EQ(rig.stored("highlight", "words"), "parlox, c++release");
    EXPECT_EQ(rig.state.highlight.words, (std::vector<std::string>{"parlox", "c++release"}));
    EXPECT_EQ(settings::SettingsReader(rig.settings).highlightSettings().words,
              rig.state.highlight.words);
}

// The lines kept for the next start: shown, stored as a number within its bounds, and left as
// they were while the box holds no number.
TEST(OptionPages, TheScrollbackLinesAreANumberWithinBounds) {
    // The default shows as "500". The cases run in order on one rig, so "" and "many" keep the 200
    // from before. "99999" clamps to 10000 and "-5" to 0.
    OptionsRig rig;
    rig.pages.load();
    EXPECT_EQ(rig.view.text(settings::OptionText::ScrollbackLines), "500");
    const struct {
        const char* typed;
        int kept;
    } cases[] = {{"200", 200}, {"", 200}, {"many", 200}, {"0", 0}, {"99999", 10000}, {"-5", 0}};
    for (const auto& c : cases) {
        rig.view.setText(settings::OptionText::ScrollbackLines, c.typed);
        rig.pages.textEdited(settings::OptionText::ScrollbackLines);
        EXPECT_EQ(rig.state.scrollbackLines, c.kept) << c.typed;
        EXPECT_EQ(rig.stored("show", "scrollback"), std::to_string(c.kept)) << c.typed;
    }
}

} // namespace
