/*
 * Sends XDCC requests as private messages to a nick, either the menu's nick or one asked for.
 * readsAsNumber checks the pack number before it is sent as typed.
 */
#include "app/XdccRequests.h"

#include "irc/LineSafety.h"

#include <regex>

namespace parlox::app {

bool XdccRequests::readsAsNumber(std::string_view text) {
    // For example, " 12 ", "3.5", ".5" and "1e3" match, while "", "12a" and "#3" do not.
    static const std::regex number(R"(\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*)");
    return std::regex_match(text.begin(), text.end(), number);
}

std::string XdccRequests::nick(const std::string& menuNick) {
    if (!menuNick.empty())
        return menuNick;
    // Used as answered: a cancelled or empty answer leaves the line without a nick.
    return m_ask(NickQuestion, NickTitle).value_or(std::string());
}

void XdccRequests::send(const std::string& nick, const std::string& request) {
    m_server.sendLine(irc::withoutLineBreaks("PRIVMSG " + nick + " :" + request));
}

void XdccRequests::download(const std::string& menuNick) {
    if (!m_server.connected()) {
        m_boxes.inform(ConnectFirst);
        return;
    }
    const std::string to = nick(menuNick);
    const std::optional<std::string> number = m_ask(NumberQuestion, "");
    // The nick is asked before the number; a cancelled number shows the same notice as a bad one.
    if (!number || !readsAsNumber(*number)) {
        m_boxes.inform(NotANumber);
        return;
    }
    // The number goes out as typed, spaces included, so " 12 " gives "xdcc send # 12 ".
    send(to, "xdcc send #" + *number);
}

void XdccRequests::list(const std::string& menuNick) {
    if (!m_server.connected()) {
        m_boxes.inform(ConnectFirst);
        return;
    }
    send(nick(menuNick), "xdcc list");
}

void XdccRequests::remove(const std::string& menuNick) {
    // The nick is asked even when not connected; then nothing is sent and no notice is shown.
    const std::string to = nick(menuNick);
    if (m_server.connected())
        send(to, "xdcc remove");
}

} // namespace parlox::app
