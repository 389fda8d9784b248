/*
 * Builds the protocol handlers and wires them together. The constructor gives the delivery to the
 * membership as its nick list steps, and gives the delivery, membership, CTCP replies and unbuilt
 * handoffs to the dispatcher. It then routes every line the status window receives to the
 * dispatcher's msghandler. The engine is itself the CTCP host: it answers from the program state,
 * the local time function, and the status window's connection and conversation.
 */
#include "session/ProtocolEngine.h"

#include <chrono>
#include <ctime>

namespace parlox::session {

namespace {

// strftime's returned length keeps only the written characters, so a format that does not fit
// gives an empty string instead of garbage.
std::string localDateTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::size_t length = std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &local);
    return std::string(text, length);
}

std::int64_t wallClockMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

// Members are built in declaration order, which puts the delivery, membership and unbuilt handoffs
// ahead of the dispatcher that takes them by reference.
ProtocolEngine::ProtocolEngine(StatusWindow& status, conversation::WindowDirectory& directory,
                               DispatcherHost& host, platform::MessageBoxes& boxes,
                               state::ProgramState& state)
    : m_status(status), m_state(state), m_localTime(localDateTime),
      m_commands(status, directory, boxes, state), m_replies(status, host, boxes, state),
      m_ctcp(*this),
      m_unbuilt([this](const irc::Message& line) { m_replies.defaultDisplay(line); }),
      m_delivery(directory, state), m_membership(m_delivery, status, directory, state),
      m_dispatcher(status, m_commands, m_replies,
                   {m_delivery, m_membership, m_ctcp, m_unbuilt, m_unbuilt}, state) {
    m_delivery.setNickListSteps(m_membership);
    // The nick is read from the live connection on every check, so a nick change is seen without
    // rewiring.
    m_delivery.setOwnNick([&status] { return status.connection().nicko(); });
    // The command interpreter and the server replies share one clock.
    setClock(wallClockMilliseconds);
    status.setLineHandler([this](const irc::Message& line) { m_dispatcher.msghandler(line); });
}

void ProtocolEngine::setClock(const CommandInterpreter::Clock& clock) {
    m_commands.setClock(clock);
    m_replies.setClock(clock);
}

std::string ProtocolEngine::userNick() const {
    return m_state.connection.nick;
}

std::string ProtocolEngine::realName() const {
    return m_state.connection.realname;
}

std::string ProtocolEngine::localTime() const {
    // An empty function set through setLocalTime makes TIME answer with an empty string.
    return m_localTime ? m_localTime() : std::string();
}

void ProtocolEngine::sendLine(const std::string& text) {
    m_status.connection().sendLine(text);
}

void ProtocolEngine::showInStatus(const std::string& text, const platform::TextStyle& style) {
    m_status.conversation().insertText(text, style);
}

} // namespace parlox::session
