#pragma once

#include "platform/WindowFrame.h"

#include <string>

namespace parlox::platform {

// The frame of a window that the window list counts but that is shown by other means (the
// options dialog): it keeps the caption, tag, geometry and states it is given, and shows
// nothing.
class PlaceholderFrame : public WindowFrame {
public:
    const std::string& caption() const override { return m_caption; }
    void setCaption(const std::string& caption) override { m_caption = caption; }
    const std::string& tag() const override { return m_tag; }
    void setTag(const std::string& tag) override { m_tag = tag; }
    TwipsRect geometry() const override { return m_geometry; }
    void setGeometry(const TwipsRect& rect) override { m_geometry = rect; }
    TwipsRect childArea() const override { return {0, 0, m_geometry.width, m_geometry.height}; }
    ShowState showState() const override { return m_state; }
    void setShowState(ShowState state) override { m_state = state; }
    bool visible() const override { return m_visible; }
    void show() override { m_visible = true; }
    void showInBackground() override { m_visible = true; }
    void hide() override { m_visible = false; }
    bool closable() const override { return m_closable; }
    void setClosable(bool closable) override { m_closable = closable; }
    bool insideMainWindow() const override { return true; }
    void bringToFront() override {}
    void requestAttention() override {}

private:
    std::string m_caption;
    std::string m_tag;
    TwipsRect m_geometry;
    ShowState m_state = ShowState::Normal;
    bool m_visible = false;
    bool m_closable = true;
};

} // namespace parlox::platform
