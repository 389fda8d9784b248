#pragma once

#include "conversation/NickListSteps.h"
#include "conversation/WindowDirectory.h"
#include "irc/Handoffs.h"
#include "irc/ServerFeatures.h"
#include "platform/ListView.h"
#include "session/StatusWindow.h"
#include "state/ProgramState.h"

#include <string>

namespace parlox::session {

// Channel membership: the nick lists of the channel windows (see NickList) and the texts of
// joins, parts, quits, kicks, mode and nick changes. The user's own join, part and kick also
// mark the channel's window as in or out of the channel.
class ChannelMembership : public irc::Membership, public conversation::NickListSteps {
public:
    ChannelMembership(irc::ChannelDelivery& delivery, StatusWindow& status,
                      conversation::WindowDirectory& directory, state::ProgramState& state)
        : m_delivery(delivery), m_status(status), m_directory(directory), m_state(state) {}

    // Membership
    void nameslist(const irc::Message& line) override;
    void userjoined(const irc::Message& line) override;
    void nickchanged(const irc::Message& line) override;
    void userleft(const irc::Message& line) override;
    void modechange(const irc::Message& line) override;
    void userkicked(const irc::Message& line) override;
    void topicChanged(const irc::Message& line) override;
    void topicReply(const irc::Message& line) override;
    void serverFeatures(const irc::Message& line) override;

    // NickListSteps
    void join(conversation::ChannelWindow& window, const std::string& nick) override;
    void leave(conversation::ChannelWindow& window, const std::string& nick) override;
    void names(conversation::ChannelWindow& window, const std::string& names) override;

    // Whether the nick is listed, whatever its status.
    static bool IsNickAlreadyThere(const platform::ListView& list, const std::string& nick);

private:
    bool isUser(const std::string& nick) const;
    // The user is out of the channel: its window, if open, says so and lists no one.
    void channelLeft(const std::string& channel);
    void quit(const std::string& nick, const std::string& message);
    // The correspondent of private windows changed nick: the windows follow.
    void followPrivateChat(const std::string& oldNick, const std::string& nick);
    // A grey line in the window of a channel the member is listed in.
    void tellChannel(conversation::ChannelWindow& window, const std::string& text);

    irc::ChannelDelivery& m_delivery;
    StatusWindow& m_status;
    conversation::WindowDirectory& m_directory;
    state::ProgramState& m_state;
    irc::ServerFeatures m_features;
};

} // namespace parlox::session
