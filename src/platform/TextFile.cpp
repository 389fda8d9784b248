#include "platform/TextFile.h"

#include <fstream>

namespace parlox::platform {

bool writeTextFile(const std::string& path, const std::string& text) {
    std::string lines;
    lines.reserve(text.size() + text.size() / 16 + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            lines += '\r';
        lines += text[i];
    }
    lines += "\r\n";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << lines;
    file.close();
    return static_cast<bool>(file);
}

} // namespace parlox::platform
