#pragma once

#include <string>

namespace parlox::platform {

// Creates or replaces the file at `path` with the text, every line ended with LF as text files
// are on Linux (CR LF becomes LF; a text that does not end with a line break gets one). False
// when the file cannot be written.
bool writeTextFile(const std::string& path, const std::string& text);

} // namespace parlox::platform
