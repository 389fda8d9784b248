#include "protocol/ProtocolEngine.h"

namespace parlox::protocol {

ProtocolEngine::ProtocolEngine(StatusWindow& status, WindowDirectory& directory,
                               DispatcherHost& host, platform::MessageBoxes& boxes,
                               state::ProgramState& state)
    : m_commands(status, boxes), m_replies(status, host, boxes, state),
      m_unbuilt([this](const std::string& line) { m_replies.defaultDisplay(ServerLine(line)); }),
      m_delivery(directory, state), m_membership(m_delivery, status, directory, state),
      m_dispatcher(status, m_commands, m_replies,
                   {m_delivery, m_membership, m_unbuilt, m_unbuilt, m_unbuilt}, state) {
    // The link back to membership is made once both exist, and the status window's lines reach the
    // dispatcher only after all wiring.
    m_delivery.setNickListSteps(m_membership);
    status.setLineHandler([this](const std::string& line) { m_dispatcher.msghandler(line); });
}

} // namespace parlox::protocol
