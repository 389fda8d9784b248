/*
 * Copies the text without any CR that comes just before an LF, ends it with LF if it does not
 * already, and writes it in binary mode, replacing the file.
 */
#include "platform/TextFile.h"

#include <fstream>

namespace parlox::platform {

bool writeTextFile(const std::string& path, const std::string& text) {
    std::string lines;
    lines.reserve(text.size() + text.size() / 16 + 2);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n')
            lines += text[i];
    if (lines.empty() || lines.back() != '\n')
        lines += '\n';
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << lines;
    file.close();
    // Closing before the check lets a failed final flush count as failure.
    return static_cast<bool>(file);
}

} // namespace parlox::platform
