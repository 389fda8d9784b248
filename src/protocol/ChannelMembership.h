#pragma once

#include "platform/ListView.h"
#include "protocol/Handoffs.h"
#include "protocol/NickListSteps.h"
#include "protocol/ServerFeatures.h"
#include "protocol/StatusWindow.h"
#include "protocol/WindowDirectory.h"
#include "state/ProgramState.h"

#include <string>

namespace parlox::protocol {

// Channel membership: the nick lists of the channel windows (see NickList) and the texts of
// joins, parts, quits, kicks, mode and nick changes. The user's own join, part and kick also
// mark the channel's window as in or out of the channel.
class ChannelMembership : public Membership, public NickListSteps {
public:
    ChannelMembership(ChannelDelivery& delivery, StatusWindow& status, WindowDirectory& directory,
                      state::ProgramState& state)
        : m_delivery(delivery), m_status(status), m_directory(directory), m_state(state) {}

    // Membership
    void nameslist(const std::string& line) override;
    void userjoined(const std::string& line) override;
    void nickchanged(const std::string& line) override;
    void userleft(const std::string& line) override;
    void modechange(const std::string& line) override;
    void userkicked(const std::string& line) override;
    void topicChanged(const std::string& line) override;
    void serverFeatures(const std::string& line) override;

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
    // A grey line in the window of a channel the member is listed in.
    void tellChannel(conversation::ChannelWindow& window, const std::string& text);

    ChannelDelivery& m_delivery;
    StatusWindow& m_status;
    WindowDirectory& m_directory;
    state::ProgramState& m_state;
    ServerFeatures m_features;
};

} // namespace parlox::protocol
