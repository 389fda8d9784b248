#pragma once

#include "channels/ChannelTable.h"

#include <QAbstractTableModel>

namespace parlox::channels {

// The channel table as a Qt table model with the columns "Channel", "Users" and "Topic". The
// view asks only for the rows it shows, decoded then; the model keeps its own row count so that
// each row the table gains is announced before the view may ask for it.
class ChannelListModel : public QAbstractTableModel {
public:
    explicit ChannelListModel(const ChannelTable& table, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_table(table) {}

    // The table gained the row now shown at `row`.
    void rowInserted(std::size_t row);
    // The table's rows are in a new order, or gone.
    void reset();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ChannelTable& m_table;
    int m_rows = 0;
};

} // namespace parlox::channels
