#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

namespace parlox::platform {

// A web address found in a text: the whole word it begins (up to the next blank or control
// character), and the link, which is the word without the punctuation that ends a sentence
// around it ("see http://x.org/a." links "http://x.org/a").
struct WebAddress {
    std::size_t start = 0;
    std::size_t wordLength = 0;
    std::size_t linkLength = 0;
    friend bool operator==(const WebAddress&, const WebAddress&) = default;
};

namespace web_address_detail {

template <class Char>
constexpr bool isAlphanumeric(Char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// What ends an address: blanks and control characters, the brackets and quotes that wrap
// addresses in text, and a picture's stand-in character in a view's text.
template <class Char>
constexpr bool endsAddress(Char c) {
    const auto code = static_cast<unsigned long>(static_cast<std::make_unsigned_t<Char>>(c));
    return code <= ' ' || code == 127 || c == '<' || c == '>' || c == '"' || code == 0xFFFC;
}

template <class Char>
constexpr bool startsWithIgnoringCase(std::basic_string_view<Char> text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        Char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<Char>(c + ('a' - 'A'));
        if (c != static_cast<Char>(prefix[i]))
            return false;
    }
    return true;
}

inline constexpr std::array<std::string_view, 4> Beginnings = {"http://", "https://", "ftp://",
                                                               "www."};

} // namespace web_address_detail

// The web addresses of a text, in order: words that begin with "http://", "https://", "ftp://"
// or "www." (letter case ignored) at the start of the text or after a character that is no
// letter or digit, with something after that beginning. Works on bytes (UTF-8 or not) and on
// UTF-16 alike: only ASCII characters are looked at.
template <class Char>
std::vector<WebAddress> findWebAddresses(std::basic_string_view<Char> text) {
    using namespace web_address_detail;
    std::vector<WebAddress> found;
    std::size_t at = 0;
    while (at < text.size()) {
        const bool wordStart = at == 0 || !isAlphanumeric(text[at - 1]);
        std::size_t beginning = 0;
        if (wordStart)
            for (std::string_view candidate : Beginnings)
                if (startsWithIgnoringCase(text.substr(at), candidate)) {
                    beginning = candidate.size();
                    break;
                }
        if (beginning == 0 || at + beginning >= text.size() || endsAddress(text[at + beginning])) {
            ++at;
            continue;
        }
        std::size_t end = at + beginning;
        while (end < text.size() && !endsAddress(text[end]))
            ++end;
        // Sentence punctuation after an address is not part of it; a closing bracket is, when
        // the address opened one (as in many wiki addresses).
        std::size_t link = end;
        while (link > at + beginning) {
            const Char last = text[link - 1];
            if (last == '.' || last == ',' || last == ':' || last == ';' || last == '!' ||
                last == '?' || last == '\'') {
                --link;
                continue;
            }
            if (last == ')' && text.substr(at, link - at).find(static_cast<Char>('(')) ==
                                   std::basic_string_view<Char>::npos) {
                --link;
                continue;
            }
            break;
        }
        if (link > at + beginning)
            found.push_back({at, end - at, link - at});
        at = end;
    }
    return found;
}

inline std::vector<WebAddress> findWebAddresses(std::string_view text) {
    return findWebAddresses<char>(text);
}

} // namespace parlox::platform
