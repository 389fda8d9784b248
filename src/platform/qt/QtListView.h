#pragma once

#include "platform/ListView.h"

#include <QIcon>
#include <QTreeWidget>

#include <vector>

namespace parlox::platform {

// A one-column list with small icons and a column header, over QTreeWidget.
class QtListView : public QTreeWidget, public ListView {
public:
    explicit QtListView(QWidget* parent = nullptr);

    int count() const override { return topLevelItemCount(); }
    std::string text(int index) const override;
    int icon(int index) const override;
    void add(const std::string& text, int icon) override;
    void remove(int index) override;
    std::string header() const override;
    void setHeader(const std::string& header) override;
    std::string selectedText() const override;

    // The pictures shown for icon numbers 1, 2, ...
    void setIcons(std::vector<QIcon> icons) { m_icons = std::move(icons); }

private:
    std::vector<QIcon> m_icons;
};

} // namespace parlox::platform
