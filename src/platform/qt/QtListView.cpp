#include "platform/qt/QtListView.h"

#include <QSortFilterProxyModel>

namespace parlox::platform {

// The entries in the shown order. Qt keeps the order as rows come, go and change.
class QtListView::OrderedRows : public QSortFilterProxyModel {
public:
    OrderedRows(QtListModel& rows, QObject* parent) : QSortFilterProxyModel(parent), m_rows(rows) {
        setSourceModel(&rows);
        setDynamicSortFilter(true);
    }

    void setOrder(ShownOrder before) {
        m_before = std::move(before);
        if (m_before)
            sort(0, Qt::AscendingOrder);
        else
            sort(-1);
        invalidate();
    }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const ListEntry& a = m_rows.rows().at(left.row());
        const ListEntry& b = m_rows.rows().at(right.row());
        if (m_before(a, b))
            return true;
        if (m_before(b, a))
            return false;
        return left.row() < right.row();
    }

private:
    QtListModel& m_rows;
    ShownOrder m_before;
};

QtListView::QtListView(QWidget* parent)
    : QTreeView(parent), m_model(new QtListModel(this)),
      m_ordered(new OrderedRows(*m_model, this)) {
    setModel(m_ordered);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTextElideMode(Qt::ElideRight);
}

std::string QtListView::selectedText() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty())
        return {};
    const int row = m_ordered->mapToSource(selected.front()).row();
    if (row < 0 || row >= count())
        return {};
    return entry(row).text;
}

void QtListView::setShownOrder(ShownOrder before) {
    m_ordered->setOrder(std::move(before));
}

} // namespace parlox::platform
