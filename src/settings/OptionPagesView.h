#pragma once

#include <string>

namespace parlox::settings {

// The check boxes of the connect dialog's "Options" and "Environment" pages.
enum class OptionCheck {
    NickBlue,         // "Prefix nick with blue color."
    ConnectOnStart,   // "Connect on start up."
    FilterWords,      // "Filter explicit,offensive, and clear language."
    FilterUrl,        // "Filter URL in private windows."
    DisableWhispers,  // "Disable whispers (Private messages)"
    Mdi,              // "MDI"
    Hybrid,           // "Hybrid"
    ListUsers,        // "Don't show channels with less the 10 users."
    LogConversations, // "Log conversations"
    SaslLogin,        // log in with the nick password before joining (SASL)
    SaslWithoutTls,   // ... also over a connection that is not encrypted
    Reconnect,        // connect again by itself after a lost connection
    NotifyMentions,   // a desktop notification for a message that names the user
    Timestamps,       // the time before each line of channel and private windows
    NickColours,      // each nick in a colour of its own
};

// The text boxes of the "Options" page.
enum class OptionText {
    QuitMessage,    // what QUIT says
    HighlightWords, // words that mark a message as naming the user, besides his nick
    ScrollbackLines, // how many lines of each conversation are shown again in the next run
};

// The boxes of the "Nick Register" page.
enum class RegisterBox { Email, Password, Confirmation };

// The option and registration pages as their behaviour reads and writes them. Setting a check
// box to another state reports the change back, as a click would.
class OptionPagesView {
public:
    virtual ~OptionPagesView() = default;
    virtual bool checked(OptionCheck check) const = 0;
    virtual void setChecked(OptionCheck check, bool checked) = 0;
    virtual std::string text(RegisterBox box) const = 0;
    // A text box of the "Options" page. Setting it reports no change.
    virtual std::string text(OptionText box) const = 0;
    virtual void setText(OptionText box, const std::string& text) = 0;
    // Leaves the registration page for the "General" page.
    virtual void closeRegistration() = 0;
};

} // namespace parlox::settings
