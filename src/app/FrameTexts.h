/*
 * Texts shown by the main window: its caption, the status panel's name and tool tip, the start-up,
 * low-resolution and exit notices, and the "True" and "False" values that Frame::flipShow writes
 * to the settings.
 */
#pragma once

// The texts of the main window.
namespace parlox::app::texts {

inline constexpr const char* FrameCaption = "Parlox beta";
inline constexpr const char* StatusPanel = "Status";
inline constexpr const char* StatusPanelToolTip = "Status Window displays messages from server.";
inline constexpr const char* StartingConnection = "Starting connection...";
inline constexpr const char* LowResolution =
    "Parlox is never designed to run on 640 x 480.Please change your resolution to 800 x 600 or "
    "higher";
inline constexpr const char* ConfirmExitTitle = "Confirm Exit";
inline constexpr const char* ConfirmExit =
    "Parlox is currently connected to server.You still want to quit?";
inline constexpr const char* True = "True";
inline constexpr const char* False = "False";

} // namespace parlox::app::texts
