/*
 * Keeps the option, environment and registration pages in step with the settings and the program's
 * in-memory state. load fills every box from the settings reader and ProgramState. After that,
 * changed and textEdited each write one setting and, where the program holds the value, update
 * ProgramState so the change takes effect at once. The view reports a check box set to a different
 * state back through changed, so load and flipBlueNick also end up writing. registerNick checks
 * the registration boxes, hands the password to the General page and sends the nick service a
 * register line when connected.
 */
#include "settings/OptionPages.h"

#include "irc/LineSafety.h"
#include "irc/Mentions.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsReader.h"
#include "state/StoredValues.h"

#include <algorithm>

namespace parlox::settings {

void OptionPages::load() {
    const SettingsReader reader(m_s.settings);
    OptionPagesView& view = m_s.view;
    const state::ProgramState& state = m_s.state;
    // Each check set here to a state other than the box's own comes back through changed and is
    // written to the settings again.
    view.setChecked(OptionCheck::NickBlue, state.fonts.nickBlue);
    view.setChecked(OptionCheck::ConnectOnStart, reader.connectOnStart());
    const state::FilterSettings filter = reader.filterSettings();
    view.setChecked(OptionCheck::FilterWords, filter.filterWords);
    view.setChecked(OptionCheck::FilterUrl, filter.filterUrl);
    view.setChecked(OptionCheck::DisableWhispers, filter.disableWhispers);
    // Any stored value other than 1 counts as Hybrid, and exactly one of the pair ends up checked.
    const bool mdi = reader.mdiCheck() == 1;
    view.setChecked(OptionCheck::Mdi, mdi);
    view.setChecked(OptionCheck::Hybrid, !mdi);
    view.setChecked(OptionCheck::ListUsers, reader.listUsersCheck() == 1);
    view.setChecked(OptionCheck::LogConversations, state.logConversations);
    view.setChecked(OptionCheck::SaslLogin, state.connection.sasl);
    view.setChecked(OptionCheck::SaslWithoutTls, state.connection.saslWithoutTls);
    view.setChecked(OptionCheck::Reconnect, state.connection.reconnect);
    view.setChecked(OptionCheck::NotifyMentions, state.highlight.notify);
    view.setChecked(OptionCheck::Timestamps, state.timestamps);
    view.setChecked(OptionCheck::NickColours, state.nickColours);
    // Setting a text box reports no change, so these three are not written back during load.
    view.setText(OptionText::QuitMessage, state.connection.quitMessage);
    view.setText(OptionText::HighlightWords, state.highlight.wordsText);
    view.setText(OptionText::ScrollbackLines, std::to_string(state.scrollbackLines));
}

void OptionPages::textEdited(OptionText box) {
    // The box text goes through irc::withoutLineBreaks before it is stored, so the setting and the
    // in-memory value always match.
    const std::string text = irc::withoutLineBreaks(m_s.view.text(box));
    state::ProgramState& state = m_s.state;
    switch (box) {
    case OptionText::QuitMessage:
        m_s.settings.write(keys::Connection, keys::QuitMessage, text);
        state.connection.quitMessage = text;
        break;
    case OptionText::HighlightWords:
        m_s.settings.write(keys::Highlight, keys::HighlightWords, text);
        state.highlight.wordsText = text;
        // The parsed word list sits beside the raw text; load shows the raw text again.
        state.highlight.words = irc::highlightWords(text);
        break;
    case OptionText::ScrollbackLines:
        // Until the box holds a number the choice stays as it was.
        if (const std::optional<long> lines = state::parseNumber(text)) {
            // The clamped value is stored, not the typed text: 99999 becomes MostScrollbackLines
            // and -5 becomes 0, although the box keeps what was typed.
            state.scrollbackLines = scrollbackLines(*lines);
            m_s.settings.write(keys::Show, keys::ScrollbackLines,
                               std::to_string(state.scrollbackLines));
        }
        break;
    }
}

// Reads the state from the view rather than taking it as a value, so the MDI and Hybrid cases can
// both write the MDI box's state.
void OptionPages::writeCheck(const char* section, const char* key, OptionCheck check) {
    m_s.settings.write(section, key, m_s.view.checked(check) ? "1" : "0");
}

void OptionPages::changed(OptionCheck check) {
    OptionPagesView& view = m_s.view;
    state::ProgramState& state = m_s.state;
    const bool on = view.checked(check);
    switch (check) {
    case OptionCheck::NickBlue:
        // Stored as "True"/"False", like the other font texts, whereas the other checks use
        // "1"/"0".
        m_s.settings.write(keys::Fonts, keys::NickBlue, on ? "True" : "False");
        state.fonts.nickBlue = on;
        break;
    case OptionCheck::ConnectOnStart:
        writeCheck(keys::Show, keys::ConnectOnStart, check);
        state.connection.connectOnStart = on;
        break;
    case OptionCheck::FilterWords:
        writeCheck(keys::Filter, keys::FilterWords, check);
        state.filter.filterWords = on;
        break;
    case OptionCheck::FilterUrl:
        writeCheck(keys::Filter, keys::FilterUrl, check);
        state.filter.filterUrl = on;
        break;
    case OptionCheck::DisableWhispers:
        writeCheck(keys::Filter, keys::FilterWhisper, check);
        state.filter.disableWhispers = on;
        break;
    case OptionCheck::Mdi:
    case OptionCheck::Hybrid:
        // Both write the state of "MDI"; checking one clears the other, whose own change
        // then writes again.
        writeCheck(keys::Environment, keys::Mdi, OptionCheck::Mdi);
        state.mdi = view.checked(OptionCheck::Mdi);
        // Example: checking Hybrid while MDI is checked first writes MDI's "1". Clearing MDI then
        // calls changed(Mdi) with on false, which writes "0" and sets state.mdi false.
        if (on)
            view.setChecked(check == OptionCheck::Mdi ? OptionCheck::Hybrid : OptionCheck::Mdi,
                            false);
        break;
    case OptionCheck::ListUsers:
        // Only written; no in-memory value is set here.
        writeCheck(keys::Show, keys::ListUsers, check);
        break;
    case OptionCheck::LogConversations:
        writeCheck(keys::Logs, keys::LogConversations, check);
        state.logConversations = on;
        break;
    case OptionCheck::SaslLogin:
        writeCheck(keys::Connection, keys::Sasl, check);
        state.connection.sasl = on;
        break;
    case OptionCheck::SaslWithoutTls:
        writeCheck(keys::Connection, keys::SaslWithoutTls, check);
        state.connection.saslWithoutTls = on;
        break;
    case OptionCheck::Reconnect:
        writeCheck(keys::Connection, keys::Reconnect, check);
        state.connection.reconnect = on;
        break;
    case OptionCheck::NickColours:
        writeCheck(keys::Show, keys::NickColours, check);
        state.nickColours = on;
        break;
    case OptionCheck::Timestamps:
        writeCheck(keys::Show, keys::Timestamps, check);
        state.timestamps = on;
        break;
    case OptionCheck::NotifyMentions:
        writeCheck(keys::Highlight, keys::HighlightNotify, check);
        state.highlight.notify = on;
        break;
    }
}

bool OptionPages::flipBlueNick() {
    // setChecked reports the change, so changed(NickBlue) stores the new state and updates the
    // fonts state.
    const bool on = !m_s.view.checked(OptionCheck::NickBlue);
    m_s.view.setChecked(OptionCheck::NickBlue, on);
    return on;
}

void OptionPages::registerNick() {
    const OptionPagesView& view = m_s.view;
    const std::string password = view.text(RegisterBox::Password);
    const std::string confirmation = view.text(RegisterBox::Confirmation);
    const std::string email = view.text(RegisterBox::Email);
    // The first failing check wins. With an empty password and an empty e-mail, only EnterPassword
    // is shown. A mismatch is reported only once all three boxes are filled.
    const char* refusal = password.empty()           ? EnterPassword
                          : confirmation.empty()     ? ConfirmPassword
                          : email.empty()            ? EnterEmail
                          : confirmation != password ? Mismatch
                                                     : nullptr;
    if (refusal) {
        m_s.boxes.inform(refusal);
        return;
    }
    // The page closes and the password goes to the General box even when not connected, before the
    // connection is checked.
    m_s.view.closeRegistration();
    // Stored with the next Connect, and used to identify the nick once it is registered.
    m_s.general.setText(ConnectDialogView::Box::Password, password);
    if (!m_s.server.connected()) {
        m_s.boxes.inform(ConnectFirst);
        return;
    }
    // The password and e-mail are joined into a single line, and line breaks are removed from the
    // whole line before it is sent.
    m_s.server.sendLine(irc::withoutLineBreaks("nickserv register " + password + " " + email));
    m_s.boxes.inform(RequestSent);
}

} // namespace parlox::settings
