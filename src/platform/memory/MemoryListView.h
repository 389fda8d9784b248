/*
 * An in-memory list view for tests. Each ListView call that touches entries goes to a ListRows,
 * which holds them along with the order they are shown in, while the header and selected index are
 * kept here. Tests pick a selection with select and read the entries back either in stored order
 * or in shown order.
 */
#pragma once

#include "platform/ListRows.h"
#include "platform/ListView.h"

#include <string>
#include <vector>

namespace parlox::platform {

class MemoryListView : public ListView {
public:
    // What an entry shows.
    struct Entry {
        std::string text;
        int icon = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    int count() const override { return m_rows.count(); }
    const ListEntry& entry(int index) const override { return m_rows.at(index); }
    int find(const std::string& key) const override { return m_rows.find(key); }
    void add(std::vector<ListEntry> entries) override { m_rows.append(std::move(entries)); }
    void replace(int index, ListEntry entry) override { m_rows.replace(index, std::move(entry)); }
    void remove(int index) override { m_rows.remove(index); }
    void clear() override { m_rows.clear(); }
    std::string header() const override { return m_header; }
    void setHeader(const std::string& header) override { m_header = header; }
    std::string selectedText() const override {
        // Gives an empty string when the selection is -1 (the start) or past the end. For example,
        // select(4) followed by removing rows until count() is 3 yields an empty string.
        return m_selected >= 0 && m_selected < count() ? entry(m_selected).text : std::string();
    }
    void setShownOrder(ShownOrder before) override { m_rows.setShownOrder(std::move(before)); }

    // Appends one entry, keyed by its text.
    void add(const std::string& text, int icon) { add({ListEntry{text, icon, text, {}}}); }
    // Stores any index without checking it; selectedText treats an index out of range as no
    // selection.
    void select(int index) { m_selected = index; }
    // Every entry as shown, in order.
    std::vector<Entry> entries() const {
        std::vector<Entry> shown;
        for (int i = 0; i < count(); ++i)
            shown.push_back({entry(i).text, entry(i).icon});
        return shown;
    }

    // Every entry as the user sees it: in the shown order.
    std::vector<Entry> shownEntries() const {
        std::vector<Entry> shown;
        // Rows are read through shownAt, so the order follows what setShownOrder set, not the
        // stored order that entries() walks.
        for (int row = 0; row < count(); ++row)
            shown.push_back({m_rows.shownAt(row).text, m_rows.shownAt(row).icon});
        return shown;
    }

private:
    ListRows m_rows;
    std::string m_header;
    // -1 until select is called.
    int m_selected = -1;
};

} // namespace parlox::platform
