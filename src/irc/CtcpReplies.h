#pragma once

#include "irc/CtcpHost.h"
#include "irc/Handoffs.h"

#include <string>

namespace parlox::irc {

namespace texts {
// The product's web address, given in the version and source replies.
inline constexpr const char* ProductWebAddress = "https://parlox.example.org";
inline constexpr const char* VersionReply = "Version Parlox version 1.4 by Quorvel.Download from ";
inline constexpr const char* SourceReply = "Parlox can be downloaded from ";
inline constexpr const char* SourceReplyEnd = ".Thanks for asking";
inline constexpr const char* VersionRequested =
    " has requested version and was replied with Parlox version 1.4\r\n";
} // namespace texts

// Answers the CTCP queries of private messages (VERSION, USERINFO, FINGER, SOURCE, TIME, PING)
// with NOTICE lines, in that order, and takes the answered queries out of the message. A ping
// or a DCC chat offer leaves nothing of the message. Keywords are matched in capitals only;
// other queries stay in the message for the private window.
class CtcpReplies : public CtcpResponder {
public:
    explicit CtcpReplies(CtcpHost& host) : m_host(host) {}

    std::string ctcpreply(const Message& line) override;

private:
    // The NOTICE to the requester carrying text as a CTCP reply, without CR LF.
    static std::string replyLine(const std::string& requester, const std::string& text);

    CtcpHost& m_host;
};

} // namespace parlox::irc
