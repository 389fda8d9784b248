#include "session/CommandInterpreter.h"

#include "irc/LineSafety.h"
#include "irc/Message.h"
#include "irc/TextMatch.h"
#include "session/SessionTexts.h"

namespace parlox::session {

namespace {

// Words 2 to the last, joined by single blanks.
std::string restFrom(const std::vector<std::string>& words) {
    std::string rest;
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

CommandInterpreter::CommandInterpreter(StatusWindow& status, platform::MessageBoxes& boxes)
    : m_status(status), m_boxes(boxes) {
    m_status.setOnInputEntered([this](const std::string& text) { statusLineEntered(text); });
}

CommandInterpreter::~CommandInterpreter() {
    m_status.setOnInputEntered({});
}

void CommandInterpreter::statusLineEntered(const std::string& text) {
    if (text.starts_with('/')) {
        special(irc::joinedLines(text), CommandForm::Typed);
        return;
    }
    if (irc::linesOf(text).empty())
        return;
    if (!m_status.connection().connected()) {
        m_boxes.inform(texts::ConnectFirst);
        return;
    }
    m_status.conversation().insertText(texts::NoPartnerHere, {});
}

std::string CommandInterpreter::special(std::string msg, CommandForm form) {
    if (!m_status.connection().connected()) {
        m_boxes.inform(texts::ConnectFirst);
        return {};
    }
    // No part of a command may end the line early or start a second one.
    msg = irc::withoutLineBreaks(msg);
    if (form == CommandForm::Typed && !msg.empty())
        msg.erase(0, 1);

    std::string lower = irc::lowered(msg);
    if (lower == "list" && m_showList)
        m_showList();
    const char* usage = lower.starts_with("ctcp")   ? texts::CtcpUsage
                        : lower.starts_with("msg")  ? texts::MsgUsage
                        : lower.starts_with("join") ? texts::JoinUsage
                                                    : nullptr;
    if (usage && wordOr(irc::getwords(msg), 1).empty()) {
        m_boxes.inform(usage);
        return {};
    }
    bool showMsg = false;
    if (lower.starts_with("ctcp")) {
        auto words = irc::getwords(msg);
        msg = "PRIVMSG " + wordOr(words, 1) + " :\x01" + restFrom(words) + "\x01";
    } else if (lower.starts_with("msg")) {
        auto words = irc::getwords(msg);
        msg = "PRIVMSG " + wordOr(words, 1) + " :" + restFrom(words);
        showMsg = true;
    } else if (lower.starts_with("join")) {
        std::string channel = wordOr(irc::getwords(msg), 1);
        if (!channel.starts_with('#'))
            channel = "#" + channel;
        msg = "join " + channel;
    }
    if (msg.size() > irc::MaxLineBytes) {
        m_boxes.inform(texts::CommandTooLong);
        return {};
    }
    if (showMsg)
        m_status.conversation().insertText(msg + "\r\n", {});
    m_status.connection().sendLine(msg);
    return msg;
}

} // namespace parlox::session
