#pragma once

// The texts of the main window.
namespace parlox::app::texts {

inline constexpr const char* FrameCaption = "Parlox beta";
inline constexpr const char* StatusPanel = "Status";

} // namespace parlox::app::texts
