#pragma once

// Building and printing what in-memory views and nick lists hold, for tables of expected runs
// and entries.

#include "platform/ListView.h"
#include "platform/RichTextView.h"
#include "platform/memory/MemoryListView.h"
#include "platform/memory/MemoryRichTextView.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace parlox::platform {

inline void PrintTo(const MemoryRichTextView::Item& item, std::ostream* os) {
    if (item.picture) {
        *os << "picture " << item.picture;
        return;
    }
    *os << "run " << testing::PrintToString(item.text) << " fg=";
    if (item.style.foreground)
        *os << int(item.style.foreground->red) << "," << int(item.style.foreground->green) << ","
            << int(item.style.foreground->blue);
    else
        *os << "none";
    if (item.style.background)
        *os << " bg=" << int(item.style.background->red) << "," << int(item.style.background->green)
            << "," << int(item.style.background->blue);
    *os << (item.style.bold ? " bold" : "") << (item.style.underline ? " underline" : "")
        << (item.style.italic ? " italic" : "") << (item.style.monospace ? " monospace" : "")
        << (item.style.reverse ? " reverse" : "") << " pt=" << item.style.pointSize;
}

inline void PrintTo(const MemoryListView::Entry& entry, std::ostream* os) {
    *os << testing::PrintToString(entry.text) << " icon " << entry.icon;
}

} // namespace parlox::platform

namespace parlox::test {

using Item = platform::MemoryRichTextView::Item;
using Entry = platform::MemoryListView::Entry;

inline constexpr platform::Rgb Grey112{112, 112, 112};
inline constexpr platform::Rgb Grey128{128, 128, 128};
inline constexpr platform::Rgb Pink{255, 0, 255}; // colour 13
inline constexpr platform::Rgb Green{20, 100, 0}; // colour 3

// A style with a foreground colour (none: the view's default) at a point size; 12 is the size
// of rendered lines and of the default font setting.
inline platform::TextStyle look(std::optional<platform::Rgb> foreground, int pointSize = 12,
                                bool bold = false, bool underline = false) {
    platform::TextStyle style;
    style.foreground = foreground;
    style.pointSize = pointSize;
    style.bold = bold;
    style.underline = underline;
    return style;
}

inline Item run(std::string text, platform::TextStyle style = look(std::nullopt)) {
    return {std::move(text), 0, style};
}

// The line break that ends every rendered line, a run of its own in the default style.
inline Item lineEnd() {
    return {"\r\n", 0, {}};
}

// What an in-memory view or list holds; the rigs build every control in memory.
inline const std::vector<Item>& itemsOf(platform::RichTextView& view) {
    return dynamic_cast<platform::MemoryRichTextView&>(view).items();
}
inline std::vector<Entry> entriesOf(platform::ListView& list) {
    return dynamic_cast<platform::MemoryListView&>(list).entries();
}

} // namespace parlox::test
