#pragma once

#include "platform/ListView.h"

#include <utility>
#include <vector>

namespace parlox::platform {

class MemoryListView : public ListView {
public:
    struct Entry {
        std::string text;
        int icon = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    int count() const override { return static_cast<int>(m_entries.size()); }
    std::string text(int index) const override { return m_entries.at(index).text; }
    int icon(int index) const override { return m_entries.at(index).icon; }
    void add(const std::string& text, int icon) override { m_entries.push_back({text, icon}); }
    void remove(int index) override { m_entries.erase(m_entries.begin() + index); }
    std::string header() const override { return m_header; }
    void setHeader(const std::string& header) override { m_header = header; }
    std::string selectedText() const override {
        return m_selected >= 0 && m_selected < count() ? text(m_selected) : std::string();
    }
    void select(int index) { m_selected = index; }
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    std::string m_header;
    int m_selected = -1;
};

} // namespace parlox::platform
