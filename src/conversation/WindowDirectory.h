#pragma once

#include "conversation/DirectoryWindow.h"
#include "conversation/NameIndex.h"
#include "conversation/WindowOpener.h"
#include "platform/PanelStrip.h"
#include "state/LayoutState.h"

#include <string>
#include <vector>

namespace parlox::conversation {
class ChannelWindow;
class ConversationWindow;
class PrivateWindow;
} // namespace parlox::conversation

namespace parlox::conversation {

// Every open window in opening order, numbered from 0: the main window 0, the status window 1,
// the options dialog 2, then channel and private windows. A window's number is its current
// position, so it moves down when an earlier window closes. Channel windows are found by their
// channel and private windows by their nick: whole names, compared by IRC's rules.
class WindowDirectory {
public:
    static constexpr const char* ChannelCaptionPrefix = "Public Chat: ";
    static constexpr int MaxPanels = 16;
    static constexpr int AutoWidthAbove = 8;

    WindowDirectory(WindowOpener& opener, platform::PanelStrip& panels, state::LayoutState& layout)
        : m_opener(opener), m_panels(panels), m_layout(layout) {}

    void add(DirectoryWindow& window);
    // Takes a window off the list (it is closing): it is found no more.
    void remove(DirectoryWindow& window);
    std::size_t count() const { return m_windows.size(); }
    DirectoryWindow& at(std::size_t number) const { return *m_windows.at(number); }
    // The window's number, or -1 when it is not listed.
    int numberOf(const DirectoryWindow& window) const;

    // The channel window opened for `channel`; null if none.
    conversation::ChannelWindow* findChannelWindow(const std::string& channel) const;
    // As findChannelWindow, opening the window with its panel when there is none. Null only
    // for an empty channel name.
    conversation::ChannelWindow* channelWindow(const std::string& channel);

    // The oldest private window opened for `nick`; null if none.
    conversation::PrivateWindow* findPrivateWindow(const std::string& nick) const;
    // Opens a private window for `nick`; with `tabbed` it also gets a panel and the nick as tag.
    // A window opened for a message the user did not ask for is shown in the background: the
    // window the user works in keeps the keyboard.
    enum class Showing { Active, Background };
    conversation::PrivateWindow& openPrivateWindow(const std::string& nick, bool tabbed,
                                                   Showing showing = Showing::Active);

    // The correspondent of a private window is now known as `nick`: the window is found by it,
    // and its caption, tag and panel name it.
    void renamePrivateWindow(conversation::PrivateWindow& window, const std::string& nick);
    // The channel windows visited when a user quits or changes nick: numbers 3 and up whose
    // tag begins with "#".
    std::vector<conversation::ChannelWindow*> channelScan() const;
    // Every channel and private window, in opening order.
    std::vector<conversation::ConversationWindow*> conversations() const;

    // Brings a listed window to the user: a minimised one is restored (a normal child window
    // maximised while the children are), and the window is shown and put in front.
    void bringForward(platform::WindowFrame& frame) const;

    // Hides a child window of the main window, gives it the whole area the main window keeps
    // for its child windows and maximises it, so that restoring it later leaves it inside that
    // area.
    void maximizeInMainWindow(platform::WindowFrame& frame) const;

private:
    // Drops the oldest window panel when the strip is full, then adds one.
    void addPanel(const std::string& text, platform::PanelPicture picture);

    WindowOpener& m_opener;
    platform::PanelStrip& m_panels;
    state::LayoutState& m_layout;
    std::vector<DirectoryWindow*> m_windows;
    NameIndex m_channels; // by channel
    NameIndex m_privates; // by nick
};

} // namespace parlox::conversation
