#pragma once

namespace parlox::conversation {
class ChannelWindow;
class ConversationWindow;
class PrivateWindow;
} // namespace parlox::conversation

namespace parlox::conversation {

// Makes new conversation windows with their controls. The window directory names, shows
// and lists them; whoever made a window destroys it when the user closes it, after removing
// it from the directory.
class WindowOpener {
public:
    virtual ~WindowOpener() = default;
    virtual conversation::ChannelWindow& createChannelWindow() = 0;
    virtual conversation::PrivateWindow& createPrivateWindow() = 0;
    // The window has been named after the channel or nick it is for: what it keeps from before
    // can be shown now.
    virtual void named(conversation::ConversationWindow& window) { (void)window; }
};

} // namespace parlox::conversation
