#pragma once

#include <string>
#include <string_view>

// The texts of the connect dialog and of the connection attempts (session/ConnectAttempts).
namespace parlox::settings::texts {

inline constexpr const char* DialogCaption = "Parlox Options";
inline constexpr const char* GeneralPage = "General";
inline constexpr const char* NickLabel = "Nickname :";
inline constexpr const char* PasswordLabel = "Password : (optional)";
inline constexpr const char* ServerLabel = "Server :";
inline constexpr const char* ServerPasswordLabel = "Server password :";
inline constexpr const char* ServerPasswordTip =
    "Only for a server that asks for one (a private server, a bouncer); kept in the desktop "
    "keyring, one for each server.";
inline constexpr const char* AddNewServer = "Add new server";
inline constexpr const char* ConnectButton = "Connect";
inline constexpr const char* CancelButton = "Cancel";
inline constexpr const char* RealNameLabel = "*Real Name :";
inline constexpr const char* EmailLabel = "*Email :";
inline constexpr const char* ChannelLabel = "Auto join channels* :";
inline constexpr const char* ChannelHint = "*Separate channels using comma.";
inline constexpr const char* InitialChannel = "#Parlox";

// The input checks of Connect.
inline constexpr const char* EnterNick = "Please enter a valid nick name";
inline constexpr const char* ChooseServer = "Please choose some server";
inline constexpr const char* EnterRealName =
    "Please enter your real name by pressing the down arrow";
inline constexpr const char* EnterEmail = "please enter your email address";
// A port field that names no port: what the message says before and after the field and the
// server box text.
inline constexpr const char* BadPortsBefore = "The server list gives the ports \"";
inline constexpr const char* BadPortsMiddle = "\" for the server \"";
inline constexpr const char* BadPortsAfter =
    "\", which is not a port number (1 to 65535) or a range of them such as 6662-6669. Please "
    "correct servers.ini or choose some other server.";

// The lines of an attempt, in the status view. The range form has no blank after "to".
inline constexpr const char* TryingRange = "Trying to connect to";
inline constexpr const char* Trying = "Trying to connect ";
inline constexpr const char* OnPort = " on port ";
// After the port of an encrypted attempt.
inline constexpr const char* Encrypted = " (TLS)";
inline constexpr const char* LineEnd = "\r\n";

// An attempt that failed: "Could not connect to HOST on port PORT: REASON".
inline constexpr const char* AttemptFailed = "Could not connect to ";
inline constexpr const char* NoAnswer = "no answer in time";

// An encrypted connection whose certificate did not verify, in the blue of the connection texts:
// "Certificate refused: HOST on port PORT: REASONS" then "CertificateFingerprint" + the SHA-256.
inline constexpr const char* CertificateRefused = "Certificate refused: ";
inline constexpr const char* CertificateFingerprint = "Its SHA-256 fingerprint: ";

// The question that offers to trust a refused certificate: "TrustCertificateBefore" HOST
// "OnPort" PORT "TrustCertificateReasons" REASONS "TrustCertificateFingerprint" FINGERPRINT
// "TrustCertificateAfter".
inline constexpr const char* TrustCertificateTitle = "Certificate not verified";
inline constexpr const char* TrustCertificateBefore = "The certificate of ";
inline constexpr const char* TrustCertificateReasons = " could not be verified:\n";
inline constexpr const char* TrustCertificateFingerprint = "\n\nSHA-256 fingerprint:\n";
inline constexpr const char* TrustCertificateAfter =
    "\n\nTrust this certificate for this server from now on, and connect again? Say Yes only "
    "if you know that this is the server's own certificate (its fingerprint can be compared "
    "with the one its operators publish).";

// The secret store could not keep a password: "PasswordNotRemembered" (or
// "ServerPasswordNotRemembered") + the store's reason + "PasswordNotRememberedEnd".
inline constexpr const char* PasswordNotRemembered =
    "The nick password could not be saved in the desktop keyring (";
inline constexpr const char* ServerPasswordNotRemembered =
    "The server password could not be saved in the desktop keyring (";
inline constexpr const char* PasswordNotRememberedEnd =
    "). It is kept until Parlox closes, but it will not be remembered for the next start.\r\n";

// The status window's line for a password the store could not keep, after `opening`. The
// store's reason is shown on the one line: its own line breaks and controls become blanks.
inline std::string passwordNotRemembered(const char* opening, std::string_view reason) {
    std::string line = opening;
    for (char c : reason)
        line += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    line += PasswordNotRememberedEnd;
    return line;
}

// The user's own disconnect (the toolbar's connect button).
inline constexpr const char* Disconnected = "Disconnected\r\n";

// After every seventh attempt without a connection.
inline constexpr const char* ProblemConnectingTitle = "Problem connecting to IRC";
inline constexpr const char* ProblemConnecting =
    "Parlox has detected that you are having problem connecting to an IRC server.The server you "
    "are trying to connect maybe down or you are behind a firewall.Do you want to try another "
    "server now?";

// The other pages of the dialog, their tooltips and boxes.
inline constexpr const char* RegisterPage = "Nick Register";
inline constexpr const char* RegisterTip =
    "Register Your nick permanently.(required for some channels)";
inline constexpr const char* OptionsPage = "Options";
inline constexpr const char* OptionsTip = "Connection options ";
inline constexpr const char* EnvironmentPage = "Environment";
inline constexpr const char* EnvironmentTip = "Select Behaviour of Parlox";
inline constexpr const char* NickBlueBox = "Prefix nick with blue color.";
inline constexpr const char* ConnectOnStartBox = "Connect on start up.";
inline constexpr const char* FilterWordsBox = "Filter explicit,offensive, and clear language.";
inline constexpr const char* FilterUrlBox = "Filter URL in private windows.";
inline constexpr const char* DisableWhispersBox = "Disable whispers (Private messages)";
inline constexpr const char* ChatEnvironment = "Chat Environment";
inline constexpr const char* MdiBox = "MDI";
inline constexpr const char* HybridBox = "Hybrid";
inline constexpr const char* ChannelListLabel = "Channel List";
inline constexpr const char* ListUsersBox = "Don't show channels with less the 10 users.";
inline constexpr const char* SaslLoginBox = "Log in with SASL (nick password)";
inline constexpr const char* SaslLoginTip =
    "Logs your nick in with the nick password of the General page before joining, where the "
    "server offers it (SASL)";
inline constexpr const char* SaslWithoutTlsBox = "Send the nick password without TLS";
inline constexpr const char* SaslWithoutTlsTip =
    "Also sends the nick password (the SASL login, or the identify line to the nickname "
    "service) over a connection that is not encrypted, where anyone on the way can read it";
inline constexpr const char* ReconnectBox = "Reconnect when the connection is lost";
inline constexpr const char* TimestampsBox = "Show the time before each line";
inline constexpr const char* NickColoursBox = "Give each nick a colour of its own";
inline constexpr const char* NotifyMentionsBox = "Notify me when I am mentioned";
inline constexpr const char* HighlightWordsLabel = "Highlight words:";
inline constexpr const char* HighlightWordsTip =
    "Words that mark a message as meant for you, besides your nick, separated by blanks or "
    "commas";
inline constexpr const char* ScrollbackLinesLabel = "Lines kept for the next start:";
inline constexpr const char* ScrollbackLinesTip =
    "How many of the last lines of each channel and private window are shown again, dimmed, "
    "when it opens after a restart (0 keeps none)";
inline constexpr const char* QuitMessageLabel = "Quit message:";
inline constexpr const char* QuitMessageTip = "What the others see when you disconnect or exit.";
inline constexpr const char* RegisterEmail = "Email :";
inline constexpr const char* RegisterPassword = "Password :";
inline constexpr const char* RegisterButton = "Register";
inline constexpr const char* RegisterHint =
    "You will receive a confirmation email in your mailbox.Just follow the instructions to "
    "complete your registration.";

// The Options page's box that logs the conversations.
inline constexpr const char* LogConversationsBox = "Log conversations";
// Before the folder the logs go to, beneath the check box.
inline constexpr const char* LogsFolderLabel = "Logs are kept in ";

} // namespace parlox::settings::texts
