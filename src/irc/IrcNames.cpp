/*
 * Lowers names with IRC's case map; the comparison and the lookup key share that one mapping, so
 * they always agree.
 */
#include "irc/IrcNames.h"

#include <algorithm>

namespace parlox::irc {

namespace {

constexpr char ircLower(char c) {
    if (c >= 'A' && c <= '^') // A-Z, then [ \ ] ^ (which lower to { | } ~)
        return static_cast<char>(c + 32);
    return c;
}

} // namespace

std::string ircLowered(std::string_view name) {
    std::string result(name);
    std::transform(result.begin(), result.end(), result.begin(), ircLower);
    return result;
}

bool sameIrcName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return ircLower(x) == ircLower(y);
           });
}

bool isChannelName(std::string_view name) {
    return !name.empty() && std::string_view("#&+!").find(name.front()) != std::string_view::npos;
}

} // namespace parlox::irc
