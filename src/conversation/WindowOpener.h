#pragma once

namespace parlox::conversation {
class ChannelWindow;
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
};

} // namespace parlox::conversation
