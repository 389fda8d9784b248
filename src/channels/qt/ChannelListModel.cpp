/*
 * Serves the channel table to a Qt table view. New rows are announced one at a time, and a reorder
 * or a clear resets the whole model. Each row is read from the table only when the view asks for
 * it, with long texts cut to a bound first.
 */
#include "channels/qt/ChannelListModel.h"

#include "platform/BoundedDisplay.h"

namespace parlox::channels {

namespace {

constexpr const char* Headers[] = {"Channel", "Users", "Topic"};
// The most bytes of a name or topic laid out; a server may send far longer ones.
constexpr std::size_t MaxShownBytes = 512;

QString shown(const std::string& bytes) {
    return QString::fromStdString(platform::boundedDisplayUtf8(bytes, MaxShownBytes));
}

} // namespace

void ChannelListModel::rowInserted(std::size_t row) {
    const int at = static_cast<int>(row);
    // The count rises only between begin and end, so the view learns of the new row at its shown
    // place before it can ask for it.
    beginInsertRows({}, at, at);
    ++m_rows;
    endInsertRows();
}

void ChannelListModel::reset() {
    beginResetModel();
    m_rows = static_cast<int>(m_table.size());
    endResetModel();
}

int ChannelListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int ChannelListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant ChannelListModel::data(const QModelIndex& index, int role) const {
    // Rows past the announced count are never fetched, so the view never reaches a table row it
    // has not been told of.
    if (!index.isValid() || index.row() >= m_rows || role != Qt::DisplayRole)
        return {};
    const ChannelRow& row = m_table.at(static_cast<std::size_t>(index.row()));
    switch (index.column()) {
    case 0:
        return shown(row.name);
    case 1:
        return QString::number(row.users);
    default:
        return shown(row.topic);
    }
}

QVariant ChannelListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 2)
        return {};
    return QString::fromLatin1(Headers[section]);
}

} // namespace parlox::channels
