/*
 * Names the settings store's sections and keys as string constants, grouped by section, so readers
 * and writers share one spelling. Each group opens with its section name, and the key constants
 * after it are read within that section.
 */
#pragma once

// Every section and key of the settings store, in one place.
namespace parlox::settings::keys {

// SettingsReader reads font name, bold, size and underline back as plain text; only nickblue is
// read as a flag.
inline constexpr const char* Fonts = "fonts";
inline constexpr const char* Font = "font";
inline constexpr const char* Bold = "bold";
inline constexpr const char* Size = "size";
inline constexpr const char* Underline = "underline";
inline constexpr const char* NickBlue = "nickblue";

// Besides the join, leave, mode, kick and nick-change switches, this section also holds the
// connect-on-start flag and the user-list setting, which is read as a number with default 1.
inline constexpr const char* Show = "show";
inline constexpr const char* ConnectOnStart = "chkstart";
inline constexpr const char* ListUsers = "chkListUsers";
inline constexpr const char* ShowJoin = "join";
inline constexpr const char* ShowLeave = "leave";
inline constexpr const char* ShowMode = "mode";
inline constexpr const char* ShowKick = "kick";
inline constexpr const char* ShowNickChange = "nickchange";

// The section and its word-filter key share the text "filter"; this works because a key is looked
// up within its section.
inline constexpr const char* Filter = "filter";
inline constexpr const char* FilterWords = "filter";
inline constexpr const char* FilterUrl = "url";
inline constexpr const char* FilterWhisper = "whisper";

inline constexpr const char* Environment = "Environment";
inline constexpr const char* Mdi = "MDI";

inline constexpr const char* Connection = "connection";
inline constexpr const char* Server = "server";
inline constexpr const char* Channel = "channel";
inline constexpr const char* Email = "email";
inline constexpr const char* Nick = "nick";
inline constexpr const char* Pass = "pass";
inline constexpr const char* RealName = "realname";
// Where an older version kept the server password; read only to move it to the keyring.
inline constexpr const char* ServerPass = "serverpass";
inline constexpr const char* Sasl = "sasl";
inline constexpr const char* SaslWithoutTls = "saslwithouttls";
inline constexpr const char* Reconnect = "reconnect";
inline constexpr const char* QuitMessage = "quitmessage";

inline constexpr const char* Timestamps = "timestamps";
inline constexpr const char* NickColours = "nickcolours";
inline constexpr const char* ScrollbackLines = "scrollback";
inline constexpr const char* Highlight = "highlight";
inline constexpr const char* HighlightNotify = "notify";
inline constexpr const char* HighlightWords = "words";

inline constexpr const char* Logs = "logs";
inline constexpr const char* LogConversations = "conversations";

// Read as a number and kept only when it is in 1 to 65535; otherwise the reader's default ident
// port is used.
inline constexpr const char* Ident = "ident";
inline constexpr const char* IdentPort = "port";

// Certificates the user trusts for an encrypted server: key "HOST PORT", the SHA-256
// fingerprints joined by ",".
inline constexpr const char* TrustedCertificates = "trusted certificates";

} // namespace parlox::settings::keys
