#pragma once

#include "platform/ListView.h"
#include "platform/qt/QtListModel.h"

#include <QIcon>
#include <QTreeView>

#include <vector>

namespace parlox::platform {

// A one-column list with small icons and a column header, over QTreeView and a model that
// keeps every entry's bytes (QtListModel), its rows in the shown order.
class QtListView : public QTreeView, public ListView {
public:
    explicit QtListView(QWidget* parent = nullptr);

    int count() const override { return m_model->rows().count(); }
    const ListEntry& entry(int index) const override { return m_model->rows().at(index); }
    int find(const std::string& key) const override { return m_model->rows().find(key); }
    void add(std::vector<ListEntry> entries) override { m_model->add(std::move(entries)); }
    void replace(int index, ListEntry entry) override { m_model->replace(index, std::move(entry)); }
    void remove(int index) override { m_model->remove(index); }
    void clear() override { m_model->clear(); }
    std::string header() const override { return m_model->header(); }
    void setHeader(const std::string& header) override { m_model->setHeader(header); }
    std::string selectedText() const override;
    void setShownOrder(ShownOrder before) override;

    // The pictures shown for icon numbers 1, 2, ...
    void setIcons(std::vector<QIcon> icons) { m_model->setIcons(std::move(icons)); }

private:
    QtListModel* m_model; // a child of the view
};

} // namespace parlox::platform
