#pragma once

#include "platform/TextStyle.h"

#include <string>
#include <vector>

namespace parlox::platform {

// One run of a formatted line: text bytes from the wire, in one style.
struct TextRun {
    std::string text;
    TextStyle style;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// A read-only line of formatted text (a channel's topic): the runs in their styles, the web
// addresses among them as links. Text arrives as bytes; the control decodes them for display as
// a conversation view does. The runs' point sizes are not used: the line keeps its own font.
class TextLine {
public:
    virtual ~TextLine() = default;
    // Shows the runs in place of what was shown; no runs leave the line empty.
    virtual void setRuns(const std::vector<TextRun>& runs) = 0;
};

} // namespace parlox::platform
