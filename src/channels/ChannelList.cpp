#include "channels/ChannelList.h"

#include "conversation/FormattingCodes.h"
#include "conversation/RichText.h"
#include "irc/LineSafety.h"

namespace parlox::channels {

void ChannelList::channels_list(const irc::Message& line, long users) {
    if (users <= 0 || (m_host.hidesSmallChannels() && users < SmallChannelUsers))
        return;
    std::string topic = line.text;
    // Only a topic with a colour code loses its codes; bold or underline alone stay.
    if (topic.find(conversation::codes::Color) != std::string::npos)
        topic = conversation::removecolors(topic);
    // The channel is the reply's second parameter (after the user's nick), whatever its prefix
    // ("#", "&", ...), and a "#" in the topic is not taken for it.
    std::string name = line.params.size() > 1 ? line.params[1] : line.channel();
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
    m_table.clear();
    m_view.rowsCleared();
}

} // namespace parlox::channels
