#pragma once

#include "platform/ListRows.h"

#include <QAbstractListModel>
#include <QIcon>

#include <string>
#include <vector>

namespace parlox::platform {

// The entries of a QtListView as a Qt item model, its rows in the shown order (see ListRows).
// The entries keep their bytes; the view asks only for the rows it shows, and each is decoded
// for display then, its beginning alone when it is long.
class QtListModel : public QAbstractListModel {
public:
    // How much of an entry's text is laid out: a nick is far shorter, and a name of any length
    // costs no more to show than this.
    static constexpr std::size_t MaxShownBytes = 256;

    explicit QtListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    const ListRows& rows() const { return m_rows; }
    void add(std::vector<ListEntry> entries);
    void replace(int index, ListEntry entry);
    void remove(int index);
    void clear();
    // Rows in this order from now on (see ListView::setShownOrder); positions in add, replace
    // and remove still count in the order entries were added.
    void setShownOrder(ListView::ShownOrder before);
    const std::string& header() const { return m_header; }
    void setHeader(const std::string& header);
    // The pictures shown for icon numbers 1, 2, ...
    void setIcons(std::vector<QIcon> icons);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    ListRows m_rows;
    bool m_ordered = false;
    std::string m_header;
    std::vector<QIcon> m_icons;
};

} // namespace parlox::platform
