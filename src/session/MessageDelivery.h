#pragma once

#include "conversation/NickListSteps.h"
#include "conversation/WindowDirectory.h"
#include "irc/Handoffs.h"
#include "platform/Notifier.h"
#include "state/ProgramState.h"

#include <functional>
#include <string>

namespace parlox::session {

// Writes what people say into the right window: `chanwrite` is the one way text reaches a
// channel window; `chanmsg` turns a channel message or action into a write; `whisper` routes a
// private message to its private window, opening one when needed. A message that names the
// user is highlighted; every message marks its window's panel while the user looks elsewhere,
// and one that names him, or a private one, asks for a notification.
class MessageDelivery : public irc::ChannelDelivery {
public:
    static constexpr platform::Rgb JoinGrey{112, 112, 112};
    static constexpr platform::Rgb LeaveGrey{128, 128, 128};
    // Behind the sender of a message that names the user.
    static constexpr platform::Rgb MentionBackground{255, 230, 128};

    MessageDelivery(conversation::WindowDirectory& directory, state::ProgramState& state)
        : m_directory(directory), m_state(state) {}
    // The nick list changes that joins, parts and names replies make.
    void setNickListSteps(conversation::NickListSteps& steps) { m_steps = &steps; }
    // The user's nick as it is now, which messages that name him are found by.
    void setOwnNick(std::function<std::string()> ownNick) { m_ownNick = std::move(ownNick); }
    // Where notifications go; none until set.
    void setNotifier(platform::Notifier* notifier) { m_notifier = notifier; }
    // Whether the text names the user (his nick or a highlight word).
    bool namesUser(const std::string& text) const;

    void chanwrite(const irc::ChannelWrite& write) override;
    void chanmsg(const irc::Message& line) override;
    void whisper(const std::string& nick, const std::string& text) override;

private:
    // The window's panel is marked, and a notification asked for when it is due.
    void attention(conversation::ConversationWindow& window, bool mention, bool privateMessage,
                   const std::string& title, const std::string& text);

    conversation::WindowDirectory& m_directory;
    conversation::NickListSteps* m_steps = nullptr;
    state::ProgramState& m_state;
    std::function<std::string()> m_ownNick;
    platform::Notifier* m_notifier = nullptr;
};

} // namespace parlox::session
