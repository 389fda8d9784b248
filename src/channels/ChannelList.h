#pragma once

#include "channels/ChannelListView.h"
#include "channels/ChannelTable.h"
#include "irc/Handoffs.h"

#include <optional>
#include <string>

namespace parlox::channels {

// The channel list ("frmlist"): the server's 322 replies as rows (name, users, topic), shown in
// its window when the user asks for the list. Rows that come while the window is closed are kept
// and shown when it opens; closing it drops them. A header click orders the rows by that column
// (a second click on it reverses the order), a double click joins the row's channel. While the
// option to leave out small channels has left out every channel so far, the window says how
// many it left out.
class ChannelList : public irc::ChannelListSink {
public:
    // Channels with fewer users are left out while the host's option is on.
    static constexpr long SmallChannelUsers = 10;

    ChannelList(ChannelListView& view, ChannelListHost& host) : m_view(view), m_host(host) {}

    const ChannelTable& table() const { return m_table; }
    // What the window says when the option has left out every channel, `hidden` of them.
    static std::string hiddenNotice(std::size_t hidden);

    // `showlist`.
    void showlist() { m_view.open(); }
    // One 322 reply and its user count.
    void channels_list(const irc::Message& line, long users) override;
    void headerClicked(ChannelTable::Column column);
    // A double click on the row shown at `row`, or on no row.
    void rowDoubleClicked(std::optional<std::size_t> row);
    // The user closed the window.
    void closed();

private:
    ChannelListView& m_view;
    ChannelListHost& m_host;
    ChannelTable m_table;
    std::size_t m_hidden = 0; // channels left out by the option since the window last closed
};

} // namespace parlox::channels
