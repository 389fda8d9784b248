#pragma once

// The texts of the search bar of a conversation view.
namespace parlox::platform::texts {

inline constexpr const char* SearchPlaceholder = "Find in this window";
inline constexpr const char* SearchOlder = "Older match (Enter)";
inline constexpr const char* SearchNewer = "Newer match (Shift+Enter)";
inline constexpr const char* SearchClose = "Close (Escape)";
inline constexpr const char* SearchNoMatches = "No matches";
// The hit shown and how many there are, counted from the newest: "%1 of %2".
inline constexpr const char* SearchPosition = "%1 of %2";
// The same after the search went past the oldest or the newest line and on from the other end.
inline constexpr const char* SearchWrapped = "%1 of %2, wrapped";

} // namespace parlox::platform::texts
