/*
 * Keeps CR, LF and NUL out of text bound for the server and cuts text to a byte limit; linesOf
 * feeds joinedLines, and piecesWithin steps back off UTF-8 continuation bytes so a cut never
 * splits a character.
 */
#include "irc/LineSafety.h"

namespace parlox::irc {

namespace {

bool continuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string withoutLineBreaks(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\0')
            safe += c;
    return safe;
}

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            // A CR LF pair or a blank line leaves an empty run here, which is dropped.
            if (!line.empty())
                lines.push_back(std::move(line));
            line.clear();
        } else if (c != '\0') {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::string joinedLines(std::string_view text) {
    std::string joined;
    for (const std::string& line : linesOf(text)) {
        if (!joined.empty())
            joined += ' ';
        joined += line;
    }
    return joined;
}

std::vector<std::string> piecesWithin(std::string_view text, std::size_t maxBytes) {
    if (maxBytes == 0)
        maxBytes = 1;
    std::vector<std::string> pieces;
    while (text.size() > maxBytes) {
        std::size_t cut = text.rfind(' ', maxBytes - 1);
        // Example: limit 10 and "hello big world": the last blank within the first 10 bytes is at
        // 9, past half, so the first piece is "hello big ".
        if (cut != std::string_view::npos && cut >= maxBytes / 2) {
            ++cut; // the blank stays with the piece it ends
        } else {
            cut = maxBytes;
            // text[cut] is the first byte left out; moving back while it continues a character
            // keeps that character whole for the next piece.
            while (cut > 0 && continuesCharacter(text[cut]))
                --cut;
            if (cut == 0)
                cut = maxBytes; // no character start at all: not UTF-8, cut anywhere
        }
        pieces.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
    }
    pieces.emplace_back(text);
    return pieces;
}

} // namespace parlox::irc
