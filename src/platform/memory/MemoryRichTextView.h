/*
 * Records each text run and picture as an Item, in insertion order. setText empties that record
 * and then inserts its text as the only item. The readers rebuild their strings by walking the
 * items, so they always reflect the current record.
 */
#pragma once

#include "platform/RichTextView.h"

#include <vector>

namespace parlox::platform {

// Keeps exactly what was inserted, in order, so tests can assert runs and pictures.
class MemoryRichTextView : public RichTextView {
public:
    struct Item {
        std::string text; // empty for a picture
        int picture = 0;  // 0 for text
        TextStyle style;
        friend bool operator==(const Item&, const Item&) = default;
    };

    void insertText(std::string_view bytes, const TextStyle& style) override {
        m_items.push_back({std::string(bytes), 0, style});
    }
    // A picture keeps an empty text and a default style.
    void insertPicture(int number) override { m_items.push_back({{}, number, {}}); }
    void setText(std::string_view bytes, const TextStyle& style) override {
        m_items.clear();
        insertText(bytes, style);
    }
    std::string plainText() const override {
        std::string all;
        for (const Item& item : m_items)
            all += item.text;
        return all;
    }
    std::string textWithPictures(const PictureText& pictureText) const override {
        std::string all;
        // A nonzero picture number is replaced by whatever pictureText gives for it, and a text
        // item adds its bytes. Because pictures hold empty text, plainText drops them entirely.
        for (const Item& item : m_items)
            all += item.picture != 0 ? std::string(pictureText(item.picture)) : item.text;
        return all;
    }

    const std::vector<Item>& items() const { return m_items; }
    void clear() { m_items.clear(); }

private:
    std::vector<Item> m_items;
};

} // namespace parlox::platform
