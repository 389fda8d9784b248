#pragma once

#include "irc/CtcpHost.h"
#include "irc/Handoffs.h"

#include <string>

namespace parlox::irc {

namespace texts {
// The product's web address, given in the version and source replies.
inline constexpr const char* ProductWebAddress = "https://parlox.example.org";
inline constexpr const char* VersionReply = "Parlox version 1.4 by Quorvel.Download from ";
inline constexpr const char* SourceReply = "Parlox can be downloaded from ";
inline constexpr const char* SourceReplyEnd = ".Thanks for asking";
inline constexpr const char* VersionRequested =
    " has requested version and was replied with Parlox version 1.4\r\n";
// The queries answered, as CLIENTINFO lists them.
inline constexpr const char* ClientInfoReply =
    "ACTION CLIENTINFO DCC FINGER PING SOURCE TIME USERINFO VERSION";
// A query not answered: NICK "SentCtcp" KEYWORD.
inline constexpr const char* SentCtcp = " sent a CTCP ";
inline constexpr const char* DccChatRefused = " offers a DCC chat, which Parlox does not take\r\n";
} // namespace texts

// Answers the CTCP queries of private messages (VERSION, USERINFO, FINGER, SOURCE, TIME, PING,
// CLIENTINFO) with NOTICE lines, in that order, each reply "\x01KEYWORD text\x01" as other
// clients read it (PING echoes its argument), cut to fit a line; and takes the answered queries
// out of the message. A ping or a DCC chat offer leaves nothing of the message. Keywords are
// matched in capitals only. Actions and DCC offers stay in the message; any other query in
// capitals is told as one line in the status window and taken out, never shown as chat. Only a
// person is answered (irc::Message::fromPerson); from anything else the queries are taken out
// all the same, unanswered.
class CtcpReplies : public CtcpResponder {
public:
    explicit CtcpReplies(CtcpHost& host) : m_host(host) {}

    std::string ctcpreply(const Message& line) override;

private:
    // Sends the NOTICE to the requester carrying the keyword and text as a CTCP reply, the
    // text cut so that the line fits.
    void reply(const std::string& requester, const std::string& keyword, const std::string& text);

    CtcpHost& m_host;
};

} // namespace parlox::irc
