#pragma once

#include <optional>
#include <string>

// How a stored text reads as a flag or a number.
namespace parlox::state {

// The text without the blanks around it.
std::string trimmed(const std::string& text);
// "True"/"False" in any letter case, or a number (non-zero is true); anything else: none.
std::optional<bool> parseFlag(const std::string& text);
// A whole number, blanks around it allowed; anything else: none.
std::optional<long> parseNumber(const std::string& text);

} // namespace parlox::state
