#pragma once

#include <string>

namespace parlox::platform {

// A list of entries with small icons under one column header (the channel windows' nick
// lists). Entries count from 0 here.
class ListView {
public:
    virtual ~ListView() = default;
    virtual int count() const = 0;
    virtual std::string text(int index) const = 0;
    virtual int icon(int index) const = 0;
    virtual void add(const std::string& text, int icon) = 0;
    virtual void remove(int index) = 0;
    virtual std::string header() const = 0;
    virtual void setHeader(const std::string& header) = 0;
    // The selected entry's text; empty when none is selected.
    virtual std::string selectedText() const = 0;
};

} // namespace parlox::platform
