/*
 * Asks for a channel or a nick and acts on it; join asks before checking the connection, while
 * chat checks first.
 */
#include "app/ToolbarCommands.h"

#include "irc/LineSafety.h"

namespace parlox::app {

void ToolbarCommands::join() {
    std::optional<std::string> answer = m_ask(JoinQuestion, JoinTitle);
    if (!answer)
        return;
    std::string channel = irc::withoutLineBreaks(*answer);
    if (!channel.starts_with('#'))
        channel.insert(0, 1, '#');
    if (!m_server.connected()) {
        m_boxes.inform(ConnectFirst);
        return;
    }
    m_server.sendLine("JOIN " + channel);
}

void ToolbarCommands::chat() {
    if (!m_server.connected()) {
        m_boxes.inform(ConnectFirst);
        return;
    }
    std::optional<std::string> nick = m_ask(ChatQuestion, "");
    // A cancelled or empty answer opens no window.
    if (nick && !nick->empty())
        m_chatwith(*nick);
}

} // namespace parlox::app
