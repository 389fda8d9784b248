#include "irc/CtcpReplies.h"

#include "irc/TextMatch.h"
#include "platform/Rgb.h"

namespace parlox::irc {

namespace {

const std::string Version = "\x01VERSION\x01";
const std::string Userinfo = "\x01USERINFO\x01";
const std::string Finger = "\x01"
                           "FINGER\x01";
const std::string Source = "\x01SOURCE\x01";
const std::string Time = "\x01TIME\x01";
const std::string Ping = "\x01PING";
const std::string DccChat = "\x01"
                            "DCC CHAT";

bool has(const std::string& text, const std::string& frame) {
    return text.find(frame) != std::string::npos;
}

} // namespace

std::string CtcpReplies::replyLine(const std::string& requester, const std::string& text) {
    return "NOTICE " + requester + " :\x01" + text + "\x01";
}

std::string CtcpReplies::ctcpreply(const Message& line) {
    const std::string& requester = line.nick;
    std::string rest = line.text;

    // The first four are looked for in the message as it came; each answered query is then
    // taken out in any letter case.
    const bool version = has(rest, Version);
    const bool userinfo = has(rest, Userinfo);
    const bool finger = has(rest, Finger);
    const bool source = has(rest, Source);
    if (version) {
        // `special` sends the reply; the empty line after it is part of how this reply has
        // always gone out, and servers ignore it.
        if (m_host.special(replyLine(requester, texts::VersionReply +
                                                    std::string(texts::ProductWebAddress) + ".")))
            m_host.sendLine("");
        m_host.showInStatus(requester + texts::VersionRequested,
                            platform::TextStyle::boldIn(platform::colors::Red));
        replaceAllIgnoringCase(rest, Version, "");
    }
    if (userinfo) {
        m_host.sendLine(replyLine(requester, m_host.userNick()));
        replaceAllIgnoringCase(rest, Userinfo, "");
    }
    if (finger) {
        m_host.sendLine(replyLine(requester, m_host.realName()));
        replaceAllIgnoringCase(rest, Finger, "");
    }
    if (source) {
        m_host.sendLine(replyLine(requester, texts::SourceReply +
                                                 std::string(texts::ProductWebAddress) +
                                                 texts::SourceReplyEnd));
        replaceAllIgnoringCase(rest, Source, "");
    }
    if (has(rest, Time)) {
        m_host.sendLine(replyLine(requester, m_host.timeOfDay()));
        replaceAllIgnoringCase(rest, Time, "");
    }
    const bool ping = has(rest, Ping);
    const bool dccChat = has(rest, DccChat);
    if (ping) {
        m_host.sendLine(replyLine(requester, m_host.realName()));
        rest.clear();
    }
    if (dccChat)
        rest.clear();
    return rest;
}

} // namespace parlox::irc
