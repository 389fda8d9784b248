#include "transfer/PlainFileName.h"

#include "platform/TextDecoding.h"

namespace parlox::transfer {

namespace {

constexpr std::size_t MaxNameBytes = 255;

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

bool continuesCharacter(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

std::string plainFileName(std::string_view offered) {
    std::size_t folderEnd = offered.find_last_of("/\\");
    if (folderEnd != std::string_view::npos)
        offered.remove_prefix(folderEnd + 1);
    std::string name;
    for (char c : platform::toDisplayUtf8(offered))
        if (!isControl(static_cast<unsigned char>(c)) && !(name.empty() && c == '.'))
            name += c;
    if (name.size() > MaxNameBytes) {
        std::size_t cut = MaxNameBytes;
        while (cut > 0 && continuesCharacter(static_cast<unsigned char>(name[cut])))
            --cut;
        name.resize(cut);
    }
    return name.empty() ? "download" : name;
}

} // namespace parlox::transfer
