#pragma once

#include <string>

namespace parlox::irc {

// Replaces every occurrence of an offensive word, in any letter case and inside longer words,
// by "*Filtered*". The words are tried in a fixed order, so "dickhead" becomes
// "*Filtered*head".
std::string netclean(const std::string& text);

} // namespace parlox::irc
