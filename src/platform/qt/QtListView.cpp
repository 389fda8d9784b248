/*
 * The view owns its model as a Qt child and shows it as a flat, single-selection list whose long
 * text is elided on the right. Every ListView call is passed on to the model.
 */
#include "platform/qt/QtListView.h"

namespace parlox::platform {

QtListView::QtListView(QWidget* parent) : QTreeView(parent), m_model(new QtListModel(this)) {
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTextElideMode(Qt::ElideRight);
}

std::string QtListView::selectedText() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    // Nothing is selected, or the selection lies past the current rows: the answer is an empty
    // string.
    if (selected.isEmpty() || selected.front().row() >= count())
        return {};
    return m_model->rows().shownAt(selected.front().row()).text;
}

void QtListView::setShownOrder(ShownOrder before) {
    m_model->setShownOrder(std::move(before));
}

} // namespace parlox::platform
