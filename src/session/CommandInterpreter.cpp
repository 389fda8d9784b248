/*
 * Turns typed slash commands, menu commands and the engine's own lines into server lines.
 * `special` strips line breaks and the slash, parses the text into a TypedCommand, looks its name
 * up in Table and either refuses it while disconnected or runs the matching handler, or `asTyped`
 * when there is none. Handlers build lines and pass them through `send`, which checks their length
 * and records the line in m_lastSent, so `special` can return what went out. `tell` echoes a blue
 * line in the window the command came from, or in the status window. The constructor hooks the
 * status input line and the destructor unhooks it.
 */
#include "session/CommandInterpreter.h"

#include "conversation/ChannelWindow.h"
#include "conversation/PrivateWindow.h"
#include "irc/IrcNames.h"
#include "irc/LineSafety.h"
#include "irc/TextMatch.h"
#include "platform/Rgb.h"
#include "session/SessionTexts.h"

namespace parlox::session {

namespace {

// A free text as the last parameter of a line; nothing when there is none.
std::string trailing(const std::string& text) {
    // The " :" makes the text one last parameter whatever spaces it holds: "bye now" gives " :bye
    // now", while "" gives nothing at all.
    return text.empty() ? std::string() : " :" + text;
}

// Channels named without a prefix get "#".
std::string withChannelPrefixes(const std::string& list) {
    // Splits on commas and rebuilds the list piece by piece: "a,#b" gives "#a" and then ",#b", so
    // "#a,#b".
    std::string result;
    std::size_t start = 0;
    // `<=` lets the piece after the last comma, or the whole list when there is no comma, go
    // through the loop once more.
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string::npos)
            comma = list.size();
        std::string channel = list.substr(start, comma - start);
        // A comma goes before every piece but the first, so the commas of the input are kept.
        if (!result.empty() || start > 0)
            result += ',';
        result += irc::isChannelName(channel) ? channel : "#" + channel;
        start = comma + 1;
    }
    return result;
}

} // namespace

// Commands not in the table go to the server as typed.
const CommandInterpreter::Entry CommandInterpreter::Table[] = {
    {"list", &CommandInterpreter::list, true},
    {"msg", &CommandInterpreter::message, true},
    {"notice", &CommandInterpreter::notice, true},
    {"ctcp", &CommandInterpreter::ctcp, true},
    {"ping", &CommandInterpreter::ping, true},
    {"query", &CommandInterpreter::query, false},
    {"join", &CommandInterpreter::join, true},
    {"part", &CommandInterpreter::part, true},
    {"topic", &CommandInterpreter::topic, true},
    {"away", &CommandInterpreter::away, true},
    {"back", &CommandInterpreter::back, true},
    {"quit", &CommandInterpreter::quit, true},
    {"kick", &CommandInterpreter::kick, true},
    {"invite", &CommandInterpreter::invite, true},
    {"mode", &CommandInterpreter::mode, true},
    {"whois", &CommandInterpreter::whois, true},
    {"ignore", &CommandInterpreter::ignore, false},
    {"unignore", &CommandInterpreter::unignore, false},
    {"clear", &CommandInterpreter::clear, false},
    {"raw", &CommandInterpreter::raw, true},
    {"quote", &CommandInterpreter::raw, true},
    {"me", &CommandInterpreter::action, false},
};

// Until setClock is called, the clock returns 0, so PINGs carry 0.
CommandInterpreter::CommandInterpreter(StatusWindow& status,
                                       conversation::WindowDirectory& directory,
                                       platform::MessageBoxes& boxes, state::ProgramState& state)
    : m_status(status), m_directory(directory), m_boxes(boxes), m_state(state),
      m_clock([] { return std::int64_t{0}; }) {
    // The callback captures `this`; the destructor clears it, so the status window cannot call
    // into a destroyed interpreter.
    m_status.setOnInputEntered([this](const std::string& text) { statusLineEntered(text); });
}

CommandInterpreter::~CommandInterpreter() {
    m_status.setOnInputEntered({});
}

// A pasted text of several lines becomes one command, since `special` runs a single line.
void CommandInterpreter::statusLineEntered(const std::string& text) {
    if (text.starts_with('/')) {
        special(irc::joinedLines(text), CommandForm::Typed);
        return;
    }
    // Text that holds no lines, such as an empty entry, is dropped silently.
    if (irc::linesOf(text).empty())
        return;
    if (!m_status.connection().connected()) {
        m_boxes.inform(texts::ConnectFirst);
        return;
    }
    m_status.conversation().insertText(texts::NoPartnerHere, {});
}

std::string CommandInterpreter::special(std::string msg, CommandForm form,
                                        const std::string& where) {
    // No part of a command may end the line early or start a second one.
    msg = irc::withoutLineBreaks(msg);
    // Only the typed form starts with the slash; an empty text has nothing to drop.
    if (form == CommandForm::Typed && !msg.empty())
        msg.erase(0, 1);
    const TypedCommand command(std::move(msg), where);
    const Entry* entry = nullptr;
    // The name must match an entry exactly; when none matches, entry stays null.
    for (const Entry& candidate : Table)
        if (command.name() == candidate.name)
            entry = &candidate;
    // Unknown commands count as needing the server, since they go out as typed.
    if ((!entry || entry->needsServer) && !m_status.connection().connected()) {
        m_boxes.inform(texts::ConnectFirst);
        return {};
    }
    // Cleared first, so the return value is empty when the handler only showed usage or a refusal.
    m_lastSent.clear();
    (this->*(entry ? entry->handle : &CommandInterpreter::asTyped))(command);
    return m_lastSent;
}

bool CommandInterpreter::send(const std::string& line) {
    // A longer line is refused whole, not cut, and m_lastSent keeps its cleared value.
    if (line.size() > irc::MaxLineBytes) {
        m_boxes.inform(texts::CommandTooLong);
        return false;
    }
    m_status.connection().sendLine(line);
    m_lastSent = line;
    return true;
}

void CommandInterpreter::usage(const char* text) {
    m_boxes.inform(text);
}

// An empty name means the status window or a menu, so there is no window to look up.
conversation::ConversationWindow* CommandInterpreter::windowOf(const std::string& name) const {
    if (name.empty())
        return nullptr;
    // Channel names look only among channel windows, and any other name only among private
    // windows.
    if (irc::isChannelName(name))
        return m_directory.findChannelWindow(name);
    return m_directory.findPrivateWindow(name);
}

void CommandInterpreter::tell(const TypedCommand& command, const std::string& text) {
    conversation::ConversationWindow* window = windowOf(command.where());
    // With no open window for `where`, the line goes to the status window.
    platform::RichTextView& view = window ? window->conversation() : m_status.conversation();
    view.insertText(text + "\r\n", platform::TextStyle::in(platform::colors::Blue));
}

// The whole command text, verb included, goes out unchanged.
void CommandInterpreter::asTyped(const TypedCommand& command) {
    send(command.text());
}

void CommandInterpreter::raw(const TypedCommand& command) {
    if (command.word(0).empty())
        return usage(texts::RawUsage);
    // Everything after the verb is the line: "/quote PRIVMSG bob :hi" sends "PRIVMSG bob :hi".
    send(command.textAfter(0));
}

void CommandInterpreter::list(const TypedCommand& command) {
    // Only the bare command opens the window; "/list >10" is a search the server answers.
    if (command.word(0).empty() && m_showList)
        m_showList();
    // The server gets the command in either case, so a filter still reaches it.
    send(command.text());
}

void CommandInterpreter::message(const TypedCommand& command) {
    const std::string target = command.word(0);
    const std::string text = command.textAfter(1);
    if (target.empty() || text.empty())
        return usage(texts::MsgUsage);
    conversation::ConversationWindow* targetWindow = windowOf(target);
    // The window's own say sends the text, so m_lastSent is set here by hand instead of through
    // send.
    if (targetWindow) {
        // Sent from the target's window, as if typed there: split when long, echoed there.
        targetWindow->say(text);
        m_lastSent = "PRIVMSG " + target + " :" + text;
    } else if (!send("PRIVMSG " + target + " :" + text)) {
        // The line was too long; send already told the user, and nothing is echoed.
        return;
    }
    // The target's window already shows the text it said, so the echo goes elsewhere only: "/msg
    // bob hi" typed in #x, with bob's window open, shows ">bob< hi" in #x.
    if (targetWindow != windowOf(command.where()) || !targetWindow)
        tell(command, ">" + target + "< " + text);
}

void CommandInterpreter::notice(const TypedCommand& command) {
    const std::string target = command.word(0);
    const std::string text = command.textAfter(1);
    if (target.empty() || text.empty())
        return usage(texts::NoticeUsage);
    // The echo follows only a line that actually went out.
    if (send("NOTICE " + target + " :" + text))
        tell(command, "-" + target + "- " + text);
}

void CommandInterpreter::sendCtcp(const std::string& nick, const std::string& query) {
    // The \x01 bytes around the query mark it as a CTCP request inside a PRIVMSG.
    send("PRIVMSG " + nick + " :\x01" + query + "\x01");
}

void CommandInterpreter::ctcp(const TypedCommand& command) {
    const std::string nick = command.word(0);
    std::string query = command.textAfter(1);
    if (nick.empty() || query.empty())
        return usage(texts::CtcpUsage);
    // A PING of the user's own carries the time it was sent, so the reply tells the lag.
    if (irc::lowered(query) == "ping")
        query += " " + std::to_string(now());
    sendCtcp(nick, query);
    // send leaves m_lastSent empty when it refused the line; the echo shows the query as typed,
    // without the time.
    if (!m_lastSent.empty())
        tell(command, "[CTCP " + nick + "] " + command.textAfter(1));
}

void CommandInterpreter::ping(const TypedCommand& command) {
    // "/ping" alone in a private window pings its correspondent.
    const std::string nick = command.word(0).empty() && !irc::isChannelName(command.where())
                                 ? command.where()
                                 : command.word(0);
    if (nick.empty())
        return usage(texts::PingUsage);
    sendCtcp(nick, "PING " + std::to_string(now()));
    if (!m_lastSent.empty())
        tell(command, "[CTCP " + nick + "] PING");
}

void CommandInterpreter::query(const TypedCommand& command) {
    const std::string nick = command.word(0);
    // A channel name here would open a private window named after a channel.
    if (nick.empty() || irc::isChannelName(nick))
        return usage(texts::QueryUsage);
    // The window opens even while disconnected, since the table marks query as not needing the
    // server.
    if (!m_openPrivate)
        return;
    conversation::PrivateWindow& window = m_openPrivate(nick);
    const std::string text = command.textAfter(1);
    if (text.empty())
        return;
    // Only the text to say needs a connection.
    if (!m_status.connection().connected())
        return m_boxes.inform(texts::ConnectFirst);
    window.say(text);
    // The window's say sent the text, so the line is recorded here by hand.
    m_lastSent = "PRIVMSG " + nick + " :" + text;
}

void CommandInterpreter::join(const TypedCommand& command) {
    const std::string channels = command.word(0);
    if (channels.empty())
        return usage(texts::JoinUsage);
    const std::string keys = command.word(1);
    // The verb is kept as the command gave it; "/join a,#b key" sends the verb, then "#a,#b key".
    send(command.verb() + " " + withChannelPrefixes(channels) + (keys.empty() ? "" : " " + keys));
}

void CommandInterpreter::sendAboutChannel(const TypedCommand& command, const char* verb,
                                          const char* usageText) {
    // A channel named first wins, and the text starts after it; otherwise the window's channel is
    // used and the text starts at the first word.
    const bool named = irc::isChannelName(command.word(0));
    const std::string channel = named ? command.word(0) : command.windowChannel();
    if (channel.empty())
        return usage(usageText);
    // "/part bye" in #x gives "PART #x :bye"; "/part #y" gives "PART #y".
    send(verb + (" " + channel) + trailing(command.textAfter(named ? 1 : 0)));
}

void CommandInterpreter::part(const TypedCommand& command) {
    sendAboutChannel(command, "PART", texts::PartUsage);
}

void CommandInterpreter::topic(const TypedCommand& command) {
    // Without a text the server tells the topic.
    sendAboutChannel(command, "TOPIC", texts::TopicUsage);
}

void CommandInterpreter::away(const TypedCommand& command) {
    // Without a reason the user is back.
    send("AWAY" + trailing(command.textAfter(0)));
}

void CommandInterpreter::back(const TypedCommand&) {
    send("AWAY");
}

void CommandInterpreter::quit(const TypedCommand& command) {
    const std::string reason = command.textAfter(0);
    // With no reason typed, the quit message of the program's state is sent.
    send("QUIT :" + (reason.empty() ? m_state.connection.quitMessage : reason));
}

void CommandInterpreter::kick(const TypedCommand& command) {
    const bool named = irc::isChannelName(command.word(0));
    const std::string channel = named ? command.word(0) : command.windowChannel();
    // The nick follows the channel when one was named: "/kick bob spam" in #x gives "KICK #x bob
    // :spam".
    const std::size_t nickAt = named ? 1 : 0;
    const std::string nick = command.word(nickAt);
    if (channel.empty() || nick.empty())
        return usage(texts::KickUsage);
    send("KICK " + channel + " " + nick + trailing(command.textAfter(nickAt + 1)));
}

void CommandInterpreter::invite(const TypedCommand& command) {
    const std::string nick = command.word(0);
    // The channel is the second word, or the window's channel when that word is missing.
    const std::string channel = command.word(1).empty() ? command.windowChannel() : command.word(1);
    if (nick.empty() || channel.empty())
        return usage(texts::InviteUsage);
    send("INVITE " + nick + " " + channel);
}

void CommandInterpreter::mode(const TypedCommand& command) {
    // "/mode +m" in a channel window changes that channel's modes.
    const std::string first = command.word(0);
    const std::string channel = command.windowChannel();
    // Only a first word starting with "+" or "-" in a channel window takes that channel: "/mode
    // +m" in #x sends the verb, "#x" and "+m"; "/mode bob +i" goes out as typed.
    if (!channel.empty() && (first.starts_with('+') || first.starts_with('-')))
        send(command.verb() + " " + channel + " " + command.textAfter(0));
    else
        send(command.text());
}

void CommandInterpreter::whois(const TypedCommand& command) {
    // "/whois" in a private window asks about its correspondent.
    if (command.word(0).empty() && !command.where().empty() && !irc::isChannelName(command.where()))
        send(command.verb() + " " + command.where());
    else
        send(command.text());
}

// One ignored nick is kept at a time: a new nick replaces it, and no argument just reports the
// current one.
void CommandInterpreter::ignore(const TypedCommand& command) {
    const std::string nick = command.word(0);
    if (!nick.empty())
        m_state.ignorenick = nick;
    tell(command,
         m_state.ignorenick.empty() ? texts::NobodyIgnored : texts::Ignoring + m_state.ignorenick);
}

void CommandInterpreter::unignore(const TypedCommand& command) {
    if (m_state.ignorenick.empty())
        return tell(command, texts::NobodyIgnored);
    tell(command, texts::NoLongerIgnoring + m_state.ignorenick);
    // Cleared after the message, which still needs the nick.
    m_state.ignorenick.clear();
}

// Empties the text of the window the command came from, or of the status window.
void CommandInterpreter::clear(const TypedCommand& command) {
    conversation::ConversationWindow* window = windowOf(command.where());
    (window ? window->conversation() : m_status.conversation()).setText({}, {});
}

// `where` is not consulted: the line always goes to the status window.
void CommandInterpreter::action(const TypedCommand&) {
    // Channel and private windows send their actions themselves; the status window has no one
    // to send one to.
    m_status.conversation().insertText(texts::NoPartnerHere, {});
}

} // namespace parlox::session
