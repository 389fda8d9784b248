#pragma once

#include "state/ProgramState.h"
#include "platform/ListView.h"
#include "protocol/Handoffs.h"
#include "protocol/NickListSteps.h"
#include "protocol/StatusWindow.h"
#include "protocol/WindowDirectory.h"

#include <string>

namespace parlox::protocol {

// Channel membership: the nick lists of the channel windows and the texts of joins, parts,
// quits, kicks, mode and nick changes.
//
// A nick list entry is the nick for a plain member (icon 1), a blank and the nick for an
// operator (icon 2), the nick for a voiced member (icon 3).
class ChannelMembership : public Membership, public NickListSteps {
public:
    enum Icon { PlainIcon = 1, OperatorIcon = 2, VoicedIcon = 3 };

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

    // NickListSteps
    void join(conversation::ChannelWindow& window, const std::string& key) override;
    void leave(conversation::ChannelWindow& window, const std::string& key) override;
    void names(conversation::ChannelWindow& window, const std::string& names) override;

    // Adds a member as a names reply names it ("@" operator, "+" voiced, or plain).
    static void AddIconNick(platform::ListView& list, std::string nick);
    // Whether the nick is listed, an operator's entry counting as its bare nick.
    static bool IsNickAlreadyThere(const platform::ListView& list, const std::string& nick);

private:
    // Removes every entry of `list` whose text is exactly one of the member's forms: the nick
    // itself, an operator's entry for it. Returns how many went.
    static int removeMember(platform::ListView& list, const std::string& nick);

    ChannelDelivery& m_delivery;
    StatusWindow& m_status;
    WindowDirectory& m_directory;
    state::ProgramState& m_state;
};

} // namespace parlox::protocol
