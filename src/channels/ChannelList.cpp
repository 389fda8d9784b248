#include "channels/ChannelList.h"

#include "conversation/RichText.h"
#include "irc/LineSafety.h"

namespace parlox::channels {

std::string ChannelList::hiddenNotice(std::size_t hidden) {
    return std::to_string(hidden) + " channels with fewer than " +
           std::to_string(SmallChannelUsers) + " users hidden \xe2\x80\x94 Environment page";
}

void ChannelList::channels_list(const irc::Message& line, long users) {
    if (users <= 0)
        return;
    if (m_host.hidesSmallChannels() && users < SmallChannelUsers) {
        ++m_hidden;
        // Said only while the option has left the list empty: otherwise the rows show.
        if (m_table.size() == 0)
            m_view.noticeChanged(hiddenNotice(m_hidden));
        return;
    }
    // The list shows plain text: a topic loses every formatting code.
    std::string topic = conversation::removecolors(line.text);
    // The channel is the reply's second parameter (after the user's nick), whatever its prefix
    // ("#", "&", ...), and a "#" in the topic is not taken for it.
    std::string name = line.params.size() > 1 ? line.params[1] : line.channel();
    if (m_table.size() == 0 && m_hidden > 0)
        m_view.noticeChanged({});
    m_view.rowInserted(m_table.add({std::move(name), users, std::move(topic)}));
}

void ChannelList::headerClicked(ChannelTable::Column column) {
    m_table.sortBy(column);
    m_view.rowsReordered();
}

void ChannelList::rowDoubleClicked(std::optional<std::size_t> row) {
    if (!row || *row >= m_table.size() || !m_host.connected())
        return;
    std::string join = "join ";
    join += irc::withoutLineBreaks(m_table.at(*row).name);
    m_host.sendLine(join);
}

void ChannelList::closed() {
    if (m_table.size() == 0 && m_hidden > 0)
        m_view.noticeChanged({});
    m_hidden = 0;
    m_table.clear();
    m_view.rowsCleared();
}

} // namespace parlox::channels
