#pragma once

#include <string>

namespace parlox::platform {

enum class PanelPicture { None = 0, PrivateChat = 1, Channel = 2 };

// Raised is a panel's normal look; inset marks the active window's panel.
enum class PanelBevel { Raised, Inset };

// What happened in a panel's window since the user last looked at it: nothing, new messages,
// or a message that names the user. Each is drawn its own way.
enum class PanelActivity { None, Message, Mention };

// The strip of window buttons under the toolbar. Panels count from 1.
class PanelStrip {
public:
    virtual ~PanelStrip() = default;
    virtual int panelCount() const = 0;
    virtual std::string panelText(int index) const = 0;
    // Adds a raised panel without a tooltip at the end.
    virtual void addPanel(const std::string& text, PanelPicture picture) = 0;
    virtual void removePanel(int index) = 0;
    // The panel shows another text (its window was renamed); picture and state stay.
    virtual void setPanelText(int index, const std::string& text) = 0;
    // Gives every panel a minimum width of 700 twips and an equal share of the free width.
    virtual void setAutoWidth() = 0;
    virtual PanelBevel bevel(int index) const = 0;
    virtual void setBevel(int index, PanelBevel bevel) = 0;
    virtual std::string toolTip(int index) const = 0;
    virtual void setToolTip(int index, const std::string& text) = 0;
    virtual PanelActivity activity(int index) const = 0;
    virtual void setActivity(int index, PanelActivity activity) = 0;

    // The number of the first panel whose text is exactly `text`; 0 when none.
    int findPanel(const std::string& text) const {
        for (int index = 1; index <= panelCount(); ++index)
            if (panelText(index) == text)
                return index;
        return 0;
    }
    // Every panel raised.
    void raiseAll() {
        for (int index = 1; index <= panelCount(); ++index)
            setBevel(index, PanelBevel::Raised);
    }
    // Every panel raised, then the first one whose text is `text` (if any) inset: the look that
    // marks the active window.
    void insetOnly(const std::string& text) {
        raiseAll();
        if (int index = findPanel(text))
            setBevel(index, PanelBevel::Inset);
    }
    // Turns a raised panel inset and an inset one raised (a flashing panel).
    void flipBevel(int index) {
        setBevel(index,
                 bevel(index) == PanelBevel::Raised ? PanelBevel::Inset : PanelBevel::Raised);
    }
    // Removes the first panel whose text is `text`, if any.
    void removeFirstPanel(const std::string& text) {
        if (int index = findPanel(text))
            removePanel(index);
    }
};

} // namespace parlox::platform
