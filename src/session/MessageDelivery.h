#pragma once

#include "conversation/NickListSteps.h"
#include "conversation/WindowDirectory.h"
#include "irc/Handoffs.h"
#include "state/ProgramState.h"

namespace parlox::session {

// Writes what people say into the right window: `chanwrite` is the one way text reaches a
// channel window; `chanmsg` turns a channel message or action into a write; `whisper` routes a
// private message to its private window, opening one when needed.
class MessageDelivery : public irc::ChannelDelivery {
public:
    static constexpr platform::Rgb JoinGrey{112, 112, 112};
    static constexpr platform::Rgb LeaveGrey{128, 128, 128};

    MessageDelivery(conversation::WindowDirectory& directory, state::ProgramState& state)
        : m_directory(directory), m_state(state) {}
    // The nick list changes that joins, parts and names replies make.
    void setNickListSteps(conversation::NickListSteps& steps) { m_steps = &steps; }

    void chanwrite(const irc::ChannelWrite& write) override;
    void chanmsg(const irc::Message& line) override;
    void whisper(const std::string& nick, const std::string& text) override;

private:
    conversation::WindowDirectory& m_directory;
    conversation::NickListSteps* m_steps = nullptr;
    state::ProgramState& m_state;
};

} // namespace parlox::session
