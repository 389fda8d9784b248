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
// Show state and visibility are independent: changing the show state of a hidden window leaves
// it hidden.
class WindowFrame {
public:
    virtual ~WindowFrame() = default;
    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual std::string tag() const = 0;
    virtual void setTag(const std::string& tag) = 0;
    virtual TwipsRect geometry() const = 0;
    virtual void setGeometry(const TwipsRect& rect) = 0;
    virtual ShowState showState() const = 0;
    virtual void setShowState(ShowState state) = 0;
    virtual bool visible() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // A window that is not closable offers the user no way to close it.
    virtual bool closable() const = 0;
    virtual void setClosable(bool closable) = 0;
    // Whether the window is a child window inside the main window (not a free window).
    virtual bool insideMainWindow() const = 0;
    // Puts the window in front of its sibling windows.
    virtual void bringToFront() = 0;
};

} // namespace parlox::platform
