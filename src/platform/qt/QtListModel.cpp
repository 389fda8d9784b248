#include "platform/qt/QtListModel.h"

#include "platform/BoundedDisplay.h"
#include "platform/TextDecoding.h"

#include <algorithm>
#include <string_view>

namespace parlox::platform {

void QtListModel::add(std::vector<ListEntry> entries) {
    std::vector<ListEntry> fresh = m_rows.unlisted(std::move(entries));
    if (fresh.empty())
        return;
    const int first = m_rows.count();
    beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
    m_rows.append(std::move(fresh));
    endInsertRows();
}

void QtListModel::replace(int index, ListEntry entry) {
    if (m_rows.replace(index, std::move(entry))) {
        const QModelIndex changed = this->index(index);
        emit dataChanged(changed, changed);
    }
}

void QtListModel::remove(int index) {
    beginRemoveRows({}, index, index);
    m_rows.remove(index);
    endRemoveRows();
}

void QtListModel::clear() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void QtListModel::setHeader(const std::string& header) {
    m_header = header;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

void QtListModel::setIcons(std::vector<QIcon> icons) {
    m_icons = std::move(icons);
    if (m_rows.count() > 0)
        emit dataChanged(index(0), index(m_rows.count() - 1), {Qt::DecorationRole});
}

int QtListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows.count();
}

QVariant QtListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.count())
        return {};
    const ListEntry& entry = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole: {
        // Leading blanks (an operator's entry begins with one) would show as an indent.
        const std::size_t shown = std::min(entry.text.find_first_not_of(' '), entry.text.size());
        return QString::fromStdString(
            boundedDisplayUtf8(std::string_view(entry.text).substr(shown), MaxShownBytes));
    }
    case Qt::DecorationRole:
        if (entry.icon >= 1 && static_cast<std::size_t>(entry.icon) <= m_icons.size())
            return m_icons[static_cast<std::size_t>(entry.icon - 1)];
        return {};
    default:
        return {};
    }
}

QVariant QtListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QString::fromStdString(toDisplayUtf8(m_header));
    return {};
}

Qt::ItemFlags QtListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace parlox::platform
