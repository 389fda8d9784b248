#include "platform/qt/QtListView.h"

namespace parlox::platform {

namespace {
constexpr int IconRole = Qt::UserRole + 1;
}

QtListView::QtListView(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

std::string QtListView::text(int index) const {
    return topLevelItem(index)->text(0).toStdString();
}

int QtListView::icon(int index) const {
    return topLevelItem(index)->data(0, IconRole).toInt();
}

void QtListView::add(const std::string& text, int icon) {
    auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(text)});
    item->setData(0, IconRole, icon);
    if (icon >= 1 && static_cast<std::size_t>(icon) <= m_icons.size())
        item->setIcon(0, m_icons[static_cast<std::size_t>(icon - 1)]);
    addTopLevelItem(item);
}

void QtListView::remove(int index) {
    delete takeTopLevelItem(index);
}

std::string QtListView::header() const {
    return headerItem()->text(0).toStdString();
}

void QtListView::setHeader(const std::string& header) {
    setHeaderLabel(QString::fromStdString(header));
}

std::string QtListView::selectedText() const {
    QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? std::string() : selected.front()->text(0).toStdString();
}

} // namespace parlox::platform
