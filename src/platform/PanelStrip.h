#pragma once

#include <string>

namespace parlox::platform {

enum class PanelPicture { None = 0, PrivateChat = 1, Channel = 2 };

// The strip of window buttons under the toolbar. Panels count from 1.
class PanelStrip {
public:
    virtual ~PanelStrip() = default;
    virtual int panelCount() const = 0;
    virtual std::string panelText(int index) const = 0;
    virtual void addPanel(const std::string& text, PanelPicture picture) = 0;
    virtual void removePanel(int index) = 0;
    // Gives every panel a minimum width of 700 twips and an equal share of the free width.
    virtual void setAutoWidth() = 0;
};

} // namespace parlox::platform
