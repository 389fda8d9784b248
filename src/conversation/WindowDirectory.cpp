/*
 * Keeps every open window in the order it was added, with name indexes for channel and private
 * windows, and manages the panel strip. Opening a window creates it through the opener, enters it
 * in the list and its index, captions and tags it, then shows it and, for channels and tabbed
 * private windows, adds a panel. `remove` takes a window out of the list and both indexes. The
 * first window in the list serves as the main window, whose child area a maximised window fills.
 */
#include "conversation/WindowDirectory.h"

#include "conversation/ChannelWindow.h"
#include "conversation/NickList.h"
#include "conversation/PrivateWindow.h"

#include <algorithm>

namespace parlox::conversation {

void WindowDirectory::add(DirectoryWindow& window) {
    m_windows.push_back(&window);
}

void WindowDirectory::remove(DirectoryWindow& window) {
    std::erase(m_windows, &window);
    m_channels.remove(window);
    m_privates.remove(window);
}

int WindowDirectory::numberOf(const DirectoryWindow& window) const {
    auto found = std::find(m_windows.begin(), m_windows.end(), &window);
    // A window's number is its position in the list, or -1 if absent. Removing a window lowers the
    // numbers of all windows after it.
    return found == m_windows.end() ? -1 : static_cast<int>(found - m_windows.begin());
}

conversation::ChannelWindow* WindowDirectory::findChannelWindow(const std::string& channel) const {
    return static_cast<conversation::ChannelWindow*>(m_channels.first(channel));
}

conversation::ChannelWindow* WindowDirectory::channelWindow(const std::string& channel) {
    // An empty channel name creates nothing and returns null.
    if (channel.empty())
        return nullptr;
    if (auto* found = findChannelWindow(channel))
        return found;

    conversation::ChannelWindow& window = m_opener.createChannelWindow();
    add(window);
    m_channels.add(channel, window);
    platform::WindowFrame& frame = window.frame();
    frame.setCaption(ChannelCaptionPrefix + channel);
    frame.setTag(channel);
    m_opener.named(window);
    window.nickList().setShownOrder(NickList::shownBefore);
    // When children are kept maximised, the frame is hidden and sized before `show` reveals it.
    if (m_layout.childrenMaximized)
        maximizeInMainWindow(frame);
    frame.show();
    addPanel(channel, platform::PanelPicture::Channel);
    return &window;
}

conversation::PrivateWindow* WindowDirectory::findPrivateWindow(const std::string& nick) const {
    return static_cast<conversation::PrivateWindow*>(m_privates.first(nick));
}

conversation::PrivateWindow& WindowDirectory::openPrivateWindow(const std::string& nick,
                                                                bool tabbed, Showing showing) {
    conversation::PrivateWindow& window = m_opener.createPrivateWindow();
    add(window);
    m_privates.add(nick, window);
    // Only a tabbed private window gets a panel and a tag, and is marked so that it removes its
    // panel on close.
    if (tabbed) {
        addPanel(nick, platform::PanelPicture::PrivateChat);
        window.frame().setTag(nick);
        window.setHasPanel();
    }
    window.frame().setCaption(nick);
    m_opener.named(window);
    if (showing == Showing::Background)
        window.frame().showInBackground();
    else
        window.frame().show();
    return window;
}

void WindowDirectory::renamePrivateWindow(conversation::PrivateWindow& window,
                                          const std::string& nick) {
    m_privates.remove(window);
    m_privates.add(nick, window);
    platform::WindowFrame& frame = window.frame();
    if (window.hasPanel()) {
        // A result of 0 counts as not found, so the panel text is then left as it was. The tag
        // still changes to the new nick.
        if (int index = m_panels.findPanel(frame.tag()))
            m_panels.setPanelText(index, nick);
        frame.setTag(nick);
    }
    frame.setCaption(nick);
}

std::vector<conversation::ChannelWindow*> WindowDirectory::channelScan() const {
    std::vector<conversation::ChannelWindow*> channels;
    // The first three windows in the list are skipped. Only channel windows whose tag starts with
    // `'#'` are returned.
    for (std::size_t number = 3; number < m_windows.size(); ++number) {
        DirectoryWindow* window = m_windows[number];
        if (window->kind() == WindowKind::Channel && window->frame().tag().starts_with('#'))
            channels.push_back(static_cast<conversation::ChannelWindow*>(window));
    }
    return channels;
}

std::vector<conversation::ConversationWindow*> WindowDirectory::conversations() const {
    std::vector<conversation::ConversationWindow*> windows;
    for (DirectoryWindow* window : m_windows)
        if (window->kind() == WindowKind::Channel || window->kind() == WindowKind::Private)
            windows.push_back(static_cast<conversation::ConversationWindow*>(window));
    return windows;
}

void WindowDirectory::bringForward(platform::WindowFrame& frame) const {
    // A normal-sized window inside the main window is made maximised again when children are kept
    // maximised.
    if (m_layout.childrenMaximized && frame.insideMainWindow() &&
        frame.showState() == platform::ShowState::Normal)
        maximizeInMainWindow(frame);
    if (frame.showState() == platform::ShowState::Minimized)
        frame.setShowState(platform::ShowState::Normal);
    frame.bringToFront();
    frame.show();
}

void WindowDirectory::maximizeInMainWindow(platform::WindowFrame& frame) const {
    // With the list empty there is no main window whose child area could be used.
    if (m_windows.empty())
        return; // no main window
    frame.hide();
    frame.setGeometry(m_windows.front()->frame().childArea());
    frame.setShowState(platform::ShowState::Maximized);
}

void WindowDirectory::addPanel(const std::string& text, platform::PanelPicture picture) {
    // At `MaxPanels`, the panel at index 2 is removed before the new one is added, so the count
    // never grows past `MaxPanels` and the two panels before it stay.
    if (m_panels.panelCount() >= MaxPanels)
        m_panels.removePanel(2);
    m_panels.addPanel(text, picture);
    // Past `AutoWidthAbove` panels, the strip is switched to automatic widths.
    if (m_panels.panelCount() > AutoWidthAbove)
        m_panels.setAutoWidth();
}

} // namespace parlox::conversation
