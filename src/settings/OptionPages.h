#pragma once

#include "irc/ServerLink.h"
#include "platform/MessageBoxes.h"
#include "platform/SettingsStore.h"
#include "settings/ConnectDialogView.h"
#include "settings/OptionPagesView.h"
#include "state/ProgramState.h"

#include <string>

namespace parlox::settings {

// The connect dialog's "Options", "Environment" and "Nick Register" pages. Every check box
// writes its setting the moment it changes and, where the program keeps the value in memory,
// sets that too, so a change takes effect at once. "MDI" and "Hybrid" are alternatives: checking
// one clears the other; both clear counts as "Hybrid". "Register" checks the registration boxes
// and asks the network's nick service to register the nick.
// The lines of each conversation kept for the next run as chosen: within 0 and the most.
inline int scrollbackLines(long chosen) {
    return static_cast<int>(std::clamp<long>(chosen, 0, state::MostScrollbackLines));
}

class OptionPages {
public:
    static constexpr const char* EnterPassword = "Enter your password please";
    static constexpr const char* ConfirmPassword = "Enter your password once again to confirm";
    static constexpr const char* EnterEmail = "Enter your email";
    static constexpr const char* Mismatch = "Password mismatch";
    static constexpr const char* ConnectFirst = "Connect first";
    static constexpr const char* RequestSent = "Request sent!.Check your email.";

    struct Services {
        OptionPagesView& view;
        ConnectDialogView& general; // the "General" page, which gets the registered password
        platform::SettingsStore& settings;
        platform::MessageBoxes& boxes;
        irc::ServerLink& server;
        state::ProgramState& state;
    };

    explicit OptionPages(Services services) : m_s(services) {}

    // The dialog's load: every box set from the settings and the program's values (each change
    // writes its value back); "Hybrid" the opposite of "MDI".
    void load();
    // A check box changed, by the user or the program.
    void changed(OptionCheck check);
    // The user edited a text box: it is stored and used from then on.
    void textEdited(OptionText box);
    // The channel-window menu's "Blue nick": flips "Prefix nick with blue color."; returns the
    // new state.
    bool flipBlueNick();
    // "Register".
    void registerNick();

private:
    // Writes "0" or "1" for the box's state.
    void writeCheck(const char* section, const char* key, OptionCheck check);

    Services m_s;
};

} // namespace parlox::settings
