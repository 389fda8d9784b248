/*
 * Turns an offered file name into a bare name for the downloads folder and builds numbered
 * variants of it; both stay within 255 bytes by cutting only at UTF-8 character boundaries.
 */
#include "transfer/PlainFileName.h"

#include "platform/TextDecoding.h"

#include <algorithm>

namespace parlox::transfer {

namespace {

constexpr std::size_t MaxNameBytes = 255;

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

bool continuesCharacter(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Cuts a UTF-8 name to at most `bytes` bytes, never inside a character.
void cutTo(std::string& name, std::size_t bytes) {
    if (name.size() <= bytes)
        return;
    std::size_t cut = bytes;
    // Steps back over continuation bytes so the byte at cut begins a character; e.g. a two-byte
    // character at indices 254 and 255 makes a 255-byte cut keep 254 bytes.
    while (cut > 0 && continuesCharacter(static_cast<unsigned char>(name[cut])))
        --cut;
    name.resize(cut);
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
    cutTo(name, MaxNameBytes);
    return name.empty() ? "download" : name;
}

std::string numberedFileName(std::string_view plain, int number) {
    // The extension is what follows the last dot, unless that dot begins the name.
    std::size_t dot = plain.rfind('.');
    // With no dot, or only a dot at index 0, the whole name is the stem and the extension is
    // empty.
    if (dot == 0 || dot == std::string_view::npos)
        dot = plain.size();
    const std::string extension(plain.substr(dot));
    const std::string suffix = " (" + std::to_string(number) + ")";
    std::string stem(plain.substr(0, dot));
    // min keeps the stem's limit from going below zero when suffix and extension together exceed
    // 255 bytes; the stem is then emptied.
    cutTo(stem, MaxNameBytes - std::min(MaxNameBytes, suffix.size() + extension.size()));
    return stem + suffix + extension;
}

} // namespace parlox::transfer
