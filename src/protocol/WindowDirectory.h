#pragma once

#include "state/LayoutState.h"
#include "platform/PanelStrip.h"
#include "protocol/DirectoryWindow.h"
#include "protocol/WindowOpener.h"

#include <string>
#include <vector>

namespace parlox::conversation {
class ChannelWindow;
class PrivateWindow;
} // namespace parlox::conversation

namespace parlox::protocol {

// Every open window in opening order, numbered from 0: the main window 0, the status window 1,
// the options dialog 2, then channel and private windows. A window's number is its current
// position, so it moves down when an earlier window closes.
class WindowDirectory {
public:
    static constexpr const char* ChannelCaptionPrefix = "Public Chat: ";
    static constexpr int MaxPanels = 16;
    static constexpr int AutoWidthAbove = 8;

    WindowDirectory(WindowOpener& opener, platform::PanelStrip& panels, state::LayoutState& layout)
        : m_opener(opener), m_panels(panels), m_layout(layout) {}

    void add(DirectoryWindow& window);
    void remove(DirectoryWindow& window);
    std::size_t count() const { return m_windows.size(); }
    DirectoryWindow& at(std::size_t number) const { return *m_windows.at(number); }
    // The window's number, or -1 when it is not listed.
    int numberOf(const DirectoryWindow& window) const;

    // The first channel window whose tag contains `channel`, letter case ignored; null if none.
    conversation::ChannelWindow* findChannelWindow(const std::string& channel) const;
    // As findChannelWindow, opening the window with its panel when there is none. Null only
    // for an empty channel name.
    conversation::ChannelWindow* channelWindow(const std::string& channel);

    // The first private window whose caption equals `nick` exactly; null if none.
    conversation::PrivateWindow* findPrivateWindow(const std::string& nick) const;
    // Opens a private window for `nick`; with `tabbed` it also gets a panel and the nick as tag.
    conversation::PrivateWindow& openPrivateWindow(const std::string& nick, bool tabbed);

    // The channel windows visited when a user quits or changes nick: numbers 3 and up whose
    // tag begins with "#".
    std::vector<conversation::ChannelWindow*> channelScan() const;

private:
    // Drops the oldest window panel when the strip is full, then adds one.
    void addPanel(const std::string& text, platform::PanelPicture picture);

    WindowOpener& m_opener;
    platform::PanelStrip& m_panels;
    state::LayoutState& m_layout;
    std::vector<DirectoryWindow*> m_windows;
};

} // namespace parlox::protocol
