#pragma once

#include "settings/ConnectButton.h"
#include "settings/ConnectDialogView.h"

#include <functional>
#include <map>

namespace parlox::settings {

// The connect dialog's window kept in memory, for tests. A modal show runs `onModalShow` (the
// user's work while the window is open) and hides the window afterwards if it is still shown,
// as the user leaving the dialog would.
class MemoryConnectDialogView : public ConnectDialogView {
public:
    std::string text(Box box) const override {
        auto found = m_texts.find(box);
        return found == m_texts.end() ? std::string() : found->second;
    }
    void setText(Box box, const std::string& text) override { m_texts[box] = text; }
    std::vector<std::string> serverItems() const override { return m_items; }
    void setServerItems(const std::vector<std::string>& items) override { m_items = items; }
    void setHeight(int twips) override { height = twips; }
    void setLowerPartShown(bool shown) override { lowerPartShown = shown; }
    void setDownArrowShown(bool shown) override { downArrowShown = shown; }
    bool visible() const override { return m_visible; }
    void show(bool modal) override {
        m_visible = true;
        if (!modal) {
            ++modelessShows;
            return;
        }
        ++modalShows;
        if (onModalShow)
            onModalShow();
        m_visible = false;
    }
    void hide() override { m_visible = false; }

    int height = 0;
    bool lowerPartShown = true;
    bool downArrowShown = true;
    int modalShows = 0;
    int modelessShows = 0;
    std::function<void()> onModalShow;

private:
    std::map<Box, std::string> m_texts;
    std::vector<std::string> m_items;
    bool m_visible = false;
};

class MemoryConnectButton : public ConnectButton {
public:
    bool pressed() const override { return m_pressed; }
    void setPressed(bool pressed) override { m_pressed = pressed; }
    // The user's click: flips the button, as a two-state button does.
    void flip() { m_pressed = !m_pressed; }

private:
    bool m_pressed = false;
};

} // namespace parlox::settings
