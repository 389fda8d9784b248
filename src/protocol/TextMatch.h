#pragma once

#include <string>
#include <string_view>

// Byte-wise text tests with ASCII letter case ignored, as IRC texts are compared.
namespace parlox::protocol {

std::string lowered(std::string_view text);
bool containsIgnoringCase(std::string_view text, std::string_view part);
// Every occurrence of `part` (any letter case) removed, scanning once from left to right.
std::string removeIgnoringCase(std::string_view text, std::string_view part);
// An action's text: every character 1 removed, then every "ACTION" in any letter case.
std::string withoutActionMarks(std::string_view text);

} // namespace parlox::protocol
