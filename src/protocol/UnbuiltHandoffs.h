#pragma once

#include "protocol/Handoffs.h"

#include <functional>
#include <string>

namespace parlox::protocol {

// Stands in for handlers the program does not have yet: every line handed to it is shown in
// the status window by the default display, so nothing disappears unseen.
class UnbuiltHandoffs : public CtcpResponder,
                        public DccOffers,
                        public ChannelListSink {
public:
    using Show = std::function<void(const std::string& line)>;
    explicit UnbuiltHandoffs(Show show) : m_show(std::move(show)) {}

    // No query is answered: the line goes on unchanged.
    std::string ctcpreply(const std::string& line) override { return line; }
    void dccoffer(const std::string& line, bool) override { m_show(line); }
    // The channel list's replies go to the program's channel list once it has one.
    void setChannelList(ChannelListSink* list) { m_channelList = list; }
    void channels_list(const std::string& line, long users) override {
        if (m_channelList)
            m_channelList->channels_list(line, users);
        else
            m_show(line);
    }

private:
    Show m_show;
    ChannelListSink* m_channelList = nullptr;
};

} // namespace parlox::protocol
