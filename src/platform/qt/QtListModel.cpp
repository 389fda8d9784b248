/*
 * Wraps each change to the ListRows in the matching Qt model notifications. Shown rows are always
 * computed before the change, so attached views see positions in the shown order and never in the
 * insertion order that the callers use. data decodes only the rows a view asks for, and each one
 * only up to MaxShownBytes.
 */
#include "platform/qt/QtListModel.h"

#include "platform/BoundedDisplay.h"
#include "platform/TextDecoding.h"

#include <algorithm>
#include <string_view>

namespace parlox::platform {

void QtListModel::add(std::vector<ListEntry> entries) {
    // Only what unlisted returns is added; when it returns nothing, no rows are inserted and no
    // signal is sent.
    std::vector<ListEntry> fresh = m_rows.unlisted(std::move(entries));
    if (fresh.empty())
        return;
    // Without a shown order, rows appear in insertion order, so all go at the end in one block:
    // with 3 rows and 2 fresh entries, rows 3 to 4 are inserted.
    if (!m_ordered) {
        const int first = m_rows.count();
        beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
        m_rows.append(std::move(fresh));
        endInsertRows();
        return;
    }
    // In an order of their own, each new entry takes its row.
    for (ListEntry& entry : fresh) {
        // Inserted one at a time, because each entry's shown row depends on the entries placed
        // before it.
        const int row = m_rows.shownRowOfNew(entry);
        beginInsertRows({}, row, row);
        m_rows.append({std::move(entry)});
        endInsertRows();
    }
}

void QtListModel::replace(int index, ListEntry entry) {
    if (index < 0 || index >= m_rows.count())
        return;
    // A replacement may keep its own key, but it may not take a key held by another entry; such a
    // call changes nothing.
    if (entry.key != m_rows.at(index).key && m_rows.find(entry.key) >= 0)
        return; // the key belongs to another entry
    const int from = m_rows.shownRow(index);
    const int to = m_rows.shownRowAfterReplacing(index, entry);
    // Qt takes the destination as the row to insert before, in numbering from before the move:
    // moving row 2 down to 5 passes 6, while moving it up to 1 passes 1.
    const bool moves = to != from &&
                       beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    m_rows.replace(index, std::move(entry));
    if (moves)
        endMoveRows();
    // After any move, the replaced entry sits at shown row `to`.
    const QModelIndex changed = this->index(to);
    emit dataChanged(changed, changed);
}

void QtListModel::remove(int index) {
    // `index` counts in insertion order; it is mapped to its shown row before the entry is gone.
    const int row = m_rows.shownRow(index);
    beginRemoveRows({}, row, row);
    m_rows.remove(index);
    endRemoveRows();
}

void QtListModel::setShownOrder(ListView::ShownOrder before) {
    // A reset, since a new order may move every row.
    beginResetModel();
    // An empty ShownOrder means insertion order, which add relies on to append in one block.
    m_ordered = static_cast<bool>(before);
    m_rows.setShownOrder(std::move(before));
    endResetModel();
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
    // Only the decoration role changes; icon numbers past the new list show no icon.
    if (m_rows.count() > 0)
        emit dataChanged(index(0), index(m_rows.count() - 1), {Qt::DecorationRole});
}

int QtListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : m_rows.count();
}

QVariant QtListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.count())
        return {};
    const ListEntry& entry = m_rows.shownAt(index.row());
    switch (role) {
    case Qt::DisplayRole: {
        // Leading blanks (an operator's entry begins with one) would show as an indent.
        const std::size_t shown = std::min(entry.text.find_first_not_of(' '), entry.text.size());
        return QString::fromStdString(
            boundedDisplayUtf8(std::string_view(entry.text).substr(shown), MaxShownBytes));
    }
    case Qt::DecorationRole:
        // Icon numbers start at 1, so icon 1 is m_icons[0]; 0, a negative number, or one past the
        // list gives no decoration.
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
    // Every valid row can be selected, and none can expand.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace parlox::platform
