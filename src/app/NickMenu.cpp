/*
 * Turns a nick menu entry into a line. Mode, kick and query lines go through the command
 * interpreter, while CTCP queries are framed here and sent straight to the server, and only when
 * connected. localSecondsNow is a value for Services::localSeconds, the time stamp that the Ping
 * query carries.
 */
#include "app/NickMenu.h"

#include "irc/LineSafety.h"

#include <ctime>

namespace parlox::app {

std::int64_t NickMenu::localSecondsNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r and timegm are POSIX and BSD calls, not standard C++. timegm reads the local
    // fields as if they were UTC, so at UTC+2 the result is 7200 more than std::time.
    localtime_r(&now, &local);
    return static_cast<std::int64_t>(timegm(&local));
}

void NickMenu::ctcp(const std::string& target, const std::string& query) {
    if (!m_services.server.connected())
        return;
    std::string line = "PRIVMSG ";
    line += target;
    // The query is framed by \x01 bytes, the CTCP form, and line breaks are taken out of the whole
    // line.
    line += " :\x01";
    line += query;
    line += '\x01';
    m_services.server.sendLine(irc::withoutLineBreaks(line));
}

void NickMenu::run(NickCommand command, const std::string& target, const std::string& channel) {
    session::CommandInterpreter& commands = m_services.commands;
    // "With slash": the interpreter takes the slash off, as from a typed line.
    const auto mode = [&](const char* change) {
        // For example, the channel "#x", the target "bob" and Op give "/Mode #x +o bob".
        commands.special("/Mode " + channel + change + " " + target, session::CommandForm::Typed);
    };
    switch (command) {
    case NickCommand::Chat:
        m_services.chatwith(target);
        break;
    case NickCommand::Op:
        mode(" +o");
        break;
    case NickCommand::DeOp:
        mode(" -o");
        break;
    case NickCommand::Voice:
        mode(" +v");
        break;
    case NickCommand::Devoice:
        mode(" -v");
        break;
    case NickCommand::Ban:
        mode(" +b");
        break;
    case NickCommand::Kick:
        commands.special("/KICK " + channel + " " + target, session::CommandForm::Typed);
        break;
    case NickCommand::Who:
        // Bare lines have no slash for the interpreter to take off.
        commands.special("who " + target, session::CommandForm::Bare);
        break;
    case NickCommand::Whois:
    case NickCommand::WhoWas:
        commands.special("whois " + target, session::CommandForm::Bare);
        break;
    case NickCommand::IsOn:
        commands.special("ison " + target, session::CommandForm::Bare);
        break;
    case NickCommand::Info:
        break;
    case NickCommand::Ping:
        ctcp(target, "PING " + std::to_string(m_services.localSeconds()));
        break;
    case NickCommand::Version:
        ctcp(target, "VERSION");
        break;
    case NickCommand::Time: {
        // The connection is checked before asking, so no question appears while disconnected; a
        // cancelled question sends nothing.
        if (!m_services.server.connected())
            break;
        std::string nick = target;
        if (nick.empty()) {
            std::optional<std::string> answer = m_services.askNick();
            if (!answer)
                break;
            nick = *answer;
        }
        ctcp(nick, "TIME");
        break;
    }
    case NickCommand::Finger:
        ctcp(target, "FINGER");
        break;
    }
}

} // namespace parlox::app
