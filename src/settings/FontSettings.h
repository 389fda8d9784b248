#pragma once

#include <string>

namespace parlox::settings {

// The conversation font as stored: texts, converted by the windows that apply them.
struct FontSettings {
    std::string fontName = "Verdana";
    std::string bold = "False";
    std::string size = "12";
    std::string underline = "False";
    bool nickBlue = true; // nicks in front of messages shown in blue
};

} // namespace parlox::settings
