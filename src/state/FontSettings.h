#pragma once

#include <string>

namespace parlox::state {

// The conversation font as stored: texts, converted by the windows that apply them.
struct FontSettings {
    // The sizes a conversation font may take; a stored size outside them (or not a number)
    // reads as DefaultPointSize.
    static constexpr int MinPointSize = 1;
    static constexpr int MaxPointSize = 200;
    static constexpr int DefaultPointSize = 12;

    std::string fontName = "Verdana";
    std::string bold = "False";
    std::string size = "12";
    std::string underline = "False";
    bool nickBlue = true; // nicks in front of messages shown in blue

    // The size in points, the same wherever the font is applied.
    int pointSize() const;
};

} // namespace parlox::state
