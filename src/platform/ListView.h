#pragma once

#include <functional>
#include <string>
#include <vector>

namespace parlox::platform {

// One entry of a list view: the text shown beside its small icon, the key under which the
// entry is found, and a tag the program keeps with the entry without showing it. Text, key
// and tag are bytes; the text is decoded only to be shown.
struct ListEntry {
    std::string text;
    int icon = 0;
    std::string key;
    std::string tag;
    friend bool operator==(const ListEntry&, const ListEntry&) = default;
};

// A list of entries with small icons under one column header (the channel windows' nick
// lists), in the order they were added. Entries count from 0. A key names at most one entry,
// and finding, changing or removing an entry does not look at the others. The view may show the
// entries in an order of its own (setShownOrder); positions still count in the order they were
// added. Text is shown without its leading blanks.
class ListView {
public:
    // Whether entry a is shown before entry b.
    using ShownOrder = std::function<bool(const ListEntry& a, const ListEntry& b)>;

    virtual ~ListView() = default;
    virtual int count() const = 0;
    virtual const ListEntry& entry(int index) const = 0;
    // The position of the entry with this key; -1 when there is none.
    virtual int find(const std::string& key) const = 0;
    // Appends the entries, in order, as one change. An entry whose key is listed already, or
    // was used by an earlier entry of the same batch, is left out.
    virtual void add(std::vector<ListEntry> entries) = 0;
    // Puts `entry` in the place of the entry at `index`. Nothing changes when the new key
    // belongs to another entry.
    virtual void replace(int index, ListEntry entry) = 0;
    virtual void remove(int index) = 0;
    virtual void clear() = 0;
    virtual std::string header() const = 0;
    virtual void setHeader(const std::string& header) = 0;
    // The selected entry's text, byte for byte; empty when none is selected.
    virtual std::string selectedText() const = 0;
    // Shows the entries in this order, kept through every change; entries the order does not
    // tell apart keep the order they were added in. None: the order they were added in.
    virtual void setShownOrder(ShownOrder before) = 0;
};

} // namespace parlox::platform
