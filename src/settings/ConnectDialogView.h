#pragma once

#include <string>
#include <vector>

namespace parlox::settings {

// The connect dialog's window and the boxes of its "General" page, as its behaviour reads and
// writes them. The boxes are the live values: what they show is what the program uses. Texts
// are bytes (UTF-8 from the keyboard).
class ConnectDialogView {
public:
    enum class Box { Nick, Password, Server, ServerPassword, RealName, Email, Channel };

    virtual ~ConnectDialogView() = default;

    virtual std::string text(Box box) const = 0;
    virtual void setText(Box box, const std::string& text) = 0;
    // The server box's list.
    virtual std::vector<std::string> serverItems() const = 0;
    virtual void setServerItems(const std::vector<std::string>& items) = 0;

    // The window's height in twips.
    virtual void setHeight(int twips) = 0;
    // The lower part: real name, e-mail and channel boxes, and the up arrow.
    virtual void setLowerPartShown(bool shown) = 0;
    virtual void setDownArrowShown(bool shown) = 0;

    virtual bool visible() const = 0;
    // Shows the window; a modal one returns only once the window has been hidden again.
    virtual void show(bool modal) = 0;
    virtual void hide() = 0;
};

} // namespace parlox::settings
