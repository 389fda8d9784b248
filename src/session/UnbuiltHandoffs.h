#pragma once

#include "irc/Handoffs.h"

#include <functional>
#include <string>

namespace parlox::session {

// Passes DCC offers and the channel list's replies to the handlers the program sets; until a
// handler is set, every line handed to it is shown in the status window by the default display,
// so nothing disappears unseen.
class UnbuiltHandoffs : public irc::DccOffers, public irc::ChannelListSink {
public:
    using Show = std::function<void(const irc::Message& line)>;
    explicit UnbuiltHandoffs(Show show) : m_show(std::move(show)) {}

    void setDccOffers(irc::DccOffers* offers) { m_dccOffers = offers; }
    void dccoffer(const irc::Message& line) override {
        if (m_dccOffers)
            m_dccOffers->dccoffer(line);
        else
            m_show(line);
    }
    // The channel list's replies go to the program's channel list once it has one.
    void setChannelList(irc::ChannelListSink* list) { m_channelList = list; }
    void channels_list(const irc::Message& line, long users) override {
        if (m_channelList)
            m_channelList->channels_list(line, users);
        else
            m_show(line);
    }

private:
    Show m_show;
    irc::DccOffers* m_dccOffers = nullptr;
    irc::ChannelListSink* m_channelList = nullptr;
};

} // namespace parlox::session
