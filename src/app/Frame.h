#pragma once

#include "conversation/WindowDirectory.h"
#include "platform/MessageBoxes.h"
#include "platform/SettingsStore.h"
#include "platform/WindowFrame.h"
#include "session/StatusWindow.h"
#include "state/ProgramState.h"

#include <optional>
#include <string>
#include <vector>

namespace parlox::app {

// What the main window's load and exit need of the platform and of the windows around it.
class FrameHost {
public:
    virtual ~FrameHost() = default;
    // The screen's height in pixels.
    virtual int screenHeight() = 0;
    // The check mark of the channel-window menu's "Blue nick".
    virtual void setBlueNickChecked(bool checked) = 0;
    // The check marks of the Show menu's five entries.
    virtual void setShowChecks(const state::ShowOptions& show) = 0;
    // Connect on start-up: shows the connect button pressed and starts the connect retries.
    virtual void startConnecting() = 0;
    // Shows the connect dialog modally; returns once the user has left it.
    virtual void showConnectDialog() = 0;
    // Ends the program at once: no line is sent, no window is asked.
    virtual void endProgram() = 0;
};

// The Show menu's entries.
enum class ShowEntry { Join, Kick, NickChange, Mode, Leave };

// Why the main window is asked to close.
enum class CloseReason {
    User,  // the close box, the window menu, Alt+F4
    Other, // the system shutting down, the task list
};

// The main window's behaviour ("MDIForm1"): the load sequence, the exit confirmation, the Show
// menu's switches and restoreAll, which brings the status and channel windows back to their
// common normal size.
class Frame {
public:
    static constexpr int NtSize = 100;
    static constexpr int StatusWindowWidth = 10350; // twips
    static constexpr int StatusWindowHeight = 4575;
    static constexpr int LowResolutionHeight = 480; // pixels

    Frame(state::ProgramState& state, platform::SettingsStore& settings,
          platform::MessageBoxes& boxes, conversation::WindowDirectory& directory,
          session::StatusWindow& status, FrameHost& host);

    // The main window's load, after the status window exists.
    void load();
    // The close request; returns true when the close is cancelled. While connected, the user
    // is asked first (a close by the system is not), and the server is told QUIT with the quit
    // message before the program ends.
    bool closeRequested(CloseReason reason);
    // "E&xit": the close request of the user.
    void exitall() { closeRequested(CloseReason::User); }
    void restoreAll(const std::string& caption);
    // The size a window takes when the Window menu cascades the windows (left and top 0): the
    // common normal size of status and channel windows (their own first sizes until a channel
    // window has opened), the opening size of private windows, the present size of others.
    platform::TwipsRect normalSize(conversation::DirectoryWindow& window) const;

    // Flips a Show entry, writes it to the settings at once and returns the new check mark.
    bool flipShow(ShowEntry entry);

    // The channel windows' height allowance, in twips.
    int ntsize() const { return NtSize; }

private:
    state::ProgramState& m_state;
    platform::SettingsStore& m_settings;
    platform::MessageBoxes& m_boxes;
    conversation::WindowDirectory& m_directory;
    session::StatusWindow& m_status;
    FrameHost& m_host;
};

// How the Window menu tiles the child windows: "Tile horizontal" stacks them one above the
// other, each the full width; "Tile Vertical" puts them side by side, each the full height.
enum class Tiling { Horizontal, Vertical };

// The places of windows of the given sizes cascaded over an area of width by height (any unit):
// each `step` further right and down than the one before, starting again at the top-left corner
// when the next would not fit; a window larger than the area is cut to it.
std::vector<platform::TwipsRect> cascadeRects(const std::vector<platform::TwipsRect>& sizes,
                                              int width, int height, int step);

// The places of `count` windows tiled over an area of width by height (any unit); the last
// window takes what the division leaves over.
std::vector<platform::TwipsRect> tileRects(int count, int width, int height, Tiling tiling);

} // namespace parlox::app
