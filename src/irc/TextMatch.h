#pragma once

#include <string>
#include <string_view>

// Byte-wise text tests with ASCII letter case ignored, as IRC texts are compared.
namespace parlox::irc {

std::string lowered(std::string_view text);
bool containsIgnoringCase(std::string_view text, std::string_view part);
// Every occurrence of `part` (any letter case) replaced, in one pass from left to right: a
// replacement is never searched again. An empty part changes nothing.
// A text without any occurrence is left as it is, without copying.
void replaceAllIgnoringCase(std::string& text, std::string_view part, std::string_view replacement);
// An action's text: its marker (character 1 and "ACTION" in any letter case) taken out, and every
// other character 1. The words of the action stay whole, even one with "action" inside it.
std::string withoutActionMarks(std::string_view text);

} // namespace parlox::irc
