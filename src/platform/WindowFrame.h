#pragma once

#include <string>

namespace parlox::platform {

// Geometry of a window in twips (1/1440 inch, 15 twips to a pixel at 96 dpi).
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

inline constexpr int TwipsPerPixel = 15;

enum class ShowState { Normal, Minimized, Maximized };

// The frame of one window: caption, tag (free text), geometry, show state and visibility.
// Caption and tag are bytes and come back exactly as they were given, whatever is shown.
// Show state and visibility are independent: changing the show state of a hidden window leaves
// it hidden. A frame whose window has gone reads as a hidden window in normal state and
// ignores every change.
class WindowFrame {
public:
    virtual ~WindowFrame() = default;
    virtual const std::string& caption() const = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual const std::string& tag() const = 0;
    virtual void setTag(const std::string& tag) = 0;
    virtual TwipsRect geometry() const = 0;
    virtual void setGeometry(const TwipsRect& rect) = 0;
    // The place inside the window that its child windows share, relative to itself: for the
    // main window the area under the toolbars and above the status line; for a window without
    // child windows its own size at 0, 0.
    virtual TwipsRect childArea() const = 0;
    virtual ShowState showState() const = 0;
    virtual void setShowState(ShowState state) = 0;
    virtual bool visible() const = 0;
    virtual void show() = 0;
    // Shows the window without making it the active one: the user's window keeps the keyboard.
    virtual void showInBackground() = 0;
    virtual void hide() = 0;
    // A window that is not closable offers the user no way to close it.
    virtual bool closable() const = 0;
    virtual void setClosable(bool closable) = 0;
    // Whether the window is a child window inside the main window (not a free window).
    virtual bool insideMainWindow() const = 0;
    // Puts the window in front of its sibling windows; a shown window also becomes the active
    // one.
    virtual void bringToFront() = 0;
    // Asks for the user's attention the way the desktop shows it for a free window (its title
    // bar and task-bar entry), until the user turns to it.
    virtual void requestAttention() = 0;
};

} // namespace parlox::platform
