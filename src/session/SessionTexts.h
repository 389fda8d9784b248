#pragma once

// The texts the server session shows and the lines it sends.
namespace parlox::session::texts {

inline constexpr const char* StatusCaption = "Status Window";
inline constexpr const char* StatusTag = "Status";
inline constexpr const char* InputPrompt = "Parlox status window...";
inline constexpr const char* Welcome = "Welcome to Parlox version 1.4";
inline constexpr const char* Connected = "Connected to IRC server\r\n";
inline constexpr const char* Disconnected = "Disconnected from server\r\n";
// The waits to reconnect after a lost connection: "ReconnectingIn" SECONDS "Seconds".
inline constexpr const char* ReconnectingIn = "Reconnecting in ";
inline constexpr const char* Seconds = " s\r\n";
inline constexpr const char* ReconnectStopped = "Reconnecting stopped.\r\n";
// Connect while connected: "LeaveServer" HOST "AndConnectTo" SERVER "?".
inline constexpr const char* LeaveServerTitle = "Connect";
inline constexpr const char* LeaveServer = "Disconnect from ";
inline constexpr const char* AndConnectTo = " and connect to ";
// Why a connection closed when neither the server nor the socket said.
inline constexpr const char* ClosedByServer = "closed by the server";
inline constexpr const char* PingTimeout = "Ping timeout";
inline constexpr const char* EndedByUser = "you disconnected";
// The PING that checks a silent link, and the token its answer carries back.
inline constexpr const char* LinkCheckToken = "parlox-link-check";
inline constexpr const char* LinkCheckPing = "PING :parlox-link-check";
inline constexpr const char* RegistrationTimedOut =
    "The server accepted the connection but did not answer the registration within 60 seconds; "
    "the connection is closed.\r\n";
inline constexpr const char* ProductChannel = "#parlox";
inline constexpr const char* ProductChannelCaption = "Public Chat: #parlox";

inline constexpr const char* PassCommand = "pass ";
inline constexpr const char* NickCommand = "nick ";
inline constexpr const char* UserCommand = "user ";
inline constexpr const char* JoinCommand = "join ";
inline constexpr const char* IdentifyCommand = "nickserv identify ";
inline constexpr const char* IdentifyNotEncrypted =
    "Not identifying the nick: the connection is not encrypted, and the nick password is not "
    "sent in the clear unless \"Send the nick password without TLS\" is on (Options page).\r\n";

// An action: the nick, the arrow, then the text in colour 13.
inline constexpr const char* ActionArrow = "-->\x03"
                                           "13";

inline constexpr const char* HasJoined = " has joined ";
inline constexpr const char* HasLeft = " has left ";
inline constexpr const char* QuitText = " has left with quit message";
inline constexpr const char* KickColour = "\x03"
                                          "14";
inline constexpr const char* WasKickedBy = " was kicked by ";
// Told in a channel's window when the user is kicked from it, in red, before the kicker's nick.
inline constexpr const char* YouWereKicked = "\x03"
                                             "4You were kicked from this channel by ";
// Told in a channel's window when the user's own part is echoed, before the channel's name.
inline constexpr const char* YouHaveLeft = "You have left ";
inline constexpr const char* ModeIsNow = " MODE is now : ";
inline constexpr const char* ChangedNick = " has changed his/her nick to ";
// What a channel window shows of its members' quits, nick changes and topic changes.
inline constexpr const char* HasQuit = " has quit";
inline constexpr const char* NowKnownAs = " is now known as ";
inline constexpr const char* ChangesTopic = " changes topic to: ";

inline constexpr const char* ConnectFirst = "Connect first";
// How the commands that need a word after them are written, told when it is missing.
inline constexpr const char* CtcpUsage = "Write the command as: /ctcp nick request";
inline constexpr const char* MsgUsage = "Write the command as: /msg nick text";
inline constexpr const char* JoinUsage = "Write the command as: /join #channel";
inline constexpr const char* NoticeUsage = "Write the command as: /notice nick text";
inline constexpr const char* PingUsage = "Write the command as: /ping nick";
inline constexpr const char* QueryUsage = "Write the command as: /query nick";
inline constexpr const char* PartUsage = "Write the command as: /part #channel";
inline constexpr const char* TopicUsage = "Write the command as: /topic #channel text";
inline constexpr const char* KickUsage = "Write the command as: /kick #channel nick reason";
inline constexpr const char* InviteUsage = "Write the command as: /invite nick #channel";
inline constexpr const char* RawUsage = "Write the command as: /raw line";
// What /ignore and /unignore tell.
inline constexpr const char* Ignoring = "Ignoring ";
inline constexpr const char* NoLongerIgnoring = "No longer ignoring ";
inline constexpr const char* NobodyIgnored = "Nobody is ignored";
inline constexpr const char* CommandTooLong =
    "The command is longer than a server takes (510 bytes); nothing was sent.";
// Told in the status window for text typed there without a slash: it has no one to send to.
inline constexpr const char* NoPartnerHere =
    "The status window has no one to talk to: type messages in a channel window, or use "
    "/msg nick text\r\n";
inline constexpr const char* NoticeArrow = "--->";
// The titles of notifications: "lee in #a", "Private message from lee".
inline constexpr const char* NotificationIn = " in ";
inline constexpr const char* NotificationPrivate = "Private message from ";
// A CTCP reply: "CTCP VERSION reply from kim: ...", and a PING's lag.
inline constexpr const char* CtcpReplyStart = "CTCP ";
inline constexpr const char* CtcpReplyFrom = " reply from ";
inline constexpr const char* PingReplyFrom = "Ping reply from ";
inline constexpr const char* PingPong = "Ping Pong\r\n";
inline constexpr const char* PongCommand = "PONG ";
inline constexpr const char* QuitCommand = "QUIT :";
inline constexpr const char* NickRetry = "/Nick ";
inline constexpr const char* TopicPrefix = "Topic: ";
// The colour code and "3" before a blank: green text.
inline constexpr const char* NoSuchNickLine = "\x03"
                                              "3 No suck nick or channel :";
inline constexpr const char* NoSuchNickStatus = "No such nick or channel ";
inline constexpr const char* RegisterQuestion =
    "You need to register in order to speak in this channel.Would you like to register now";
inline constexpr const char* IsOn = " : is on";
// The colour code and "1": the default display's prefix.
inline constexpr const char* DefaultDisplayPrefix = "\x03"
                                                    "1";
inline constexpr const char* NickUnusable = "Not connecting: the nick \"";
inline constexpr const char* NickRefused = "The server refused the nick ";
inline constexpr const char* NickTrying = "; trying ";
inline constexpr const char* NickRetriesGaveUp =
    "No free nick found after 5 tries. Choose another nick and connect again.\r\n";
inline constexpr const char* ChooseNick = ". Choose another nick and connect again.";
inline constexpr const char* ServerError = "Server: ";
inline constexpr const char* WhisperRefusal = " :[auto-reply] This User doesn't allow whispers.";

} // namespace parlox::session::texts
