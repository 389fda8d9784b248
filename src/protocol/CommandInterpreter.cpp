/*
 * Turns a command from the user or the program into one server line. It refuses with a message box
 * when not connected, strips line breaks and the typed slash, rewrites the ctcp, msg and join
 * shorthands, and sends the result through the status window.
 */
#include "protocol/CommandInterpreter.h"

#include "protocol/LineSafety.h"
#include "protocol/MessageParts.h"
#include "protocol/ProtocolTexts.h"
#include "protocol/TextMatch.h"

namespace parlox::protocol {

namespace {

// Words 2 to the last, joined by single blanks.
std::string restFrom(const std::vector<std::string>& words) {
    std::string rest;
    // Example: words "msg", "bob", "hi", "there" give "hi there"; fewer than three words give an
    // empty string.
    for (std::size_t i = 2; i < words.size(); ++i) {
        if (i > 2)
            rest += ' ';
        rest += words[i];
    }
    return rest;
}

std::string wordOr(const std::vector<std::string>& words, std::size_t index) {
    return index < words.size() ? words[index] : std::string();
}

} // namespace

std::string CommandInterpreter::special(std::string msg, bool typed) {
    if (!m_status.connected()) {
        m_boxes.inform(texts::ConnectFirst);
        return {};
    }
    // No part of a command may end the line early or start a second one.
    msg = withoutLineBreaks(msg);
    // Drops the first character of a typed command, which is the user's slash.
    if (typed && !msg.empty())
        msg.erase(0, 1);

    std::string lower = lowered(msg);
    // The list window opens, and the list command is still sent on.
    if (lower == "list" && m_showList)
        m_showList();
    if (lower.starts_with("ctcp")) {
        auto words = getwords(msg);
        msg = "PRIVMSG " + wordOr(words, 1) + " :\x01" + restFrom(words) + "\x01";
    } else if (lower.starts_with("msg")) {
        auto words = getwords(msg);
        msg = "PRIVMSG " + wordOr(words, 1) + " :" + restFrom(words);
        m_status.conversation().insertText(msg + "\r\n", {});
    } else if (lower.starts_with("join")) {
        std::string channel = wordOr(getwords(msg), 1);
        // A bare name gets "#": "/join chat" sends "join #chat", and a missing name sends "join
        // #".
        if (!channel.starts_with('#'))
            channel = "#" + channel;
        msg = "join " + channel;
    }
    m_status.sendLine(msg);
    return msg;
}

} // namespace parlox::protocol
