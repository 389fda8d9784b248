#include "protocol/TextMatch.h"

#include <algorithm>
#include <cctype>

namespace parlox::protocol {

namespace {

bool sameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

} // namespace

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), sameLetter) !=
           text.end();
}

std::string removeIgnoringCase(std::string_view text, std::string_view part) {
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        if (!part.empty() && text.size() - i >= part.size() &&
            std::equal(part.begin(), part.end(), text.begin() + i, sameLetter))
            i += part.size();
        else
            result += text[i++];
    }
    return result;
}

std::string withoutActionMarks(std::string_view text) {
    std::string marksGone(text);
    std::erase(marksGone, '\x01');
    return removeIgnoringCase(marksGone, "ACTION");
}

} // namespace parlox::protocol
