#pragma once

#include "platform/PanelStrip.h"
#include "platform/RichTextView.h"
#include "platform/WindowFrame.h"
#include "protocol/DirectoryWindow.h"
#include "state/ProgramState.h"

#include <functional>
#include <string>

namespace parlox::conversation {

// A private conversation's window ("Form2"), captioned with the partner's nick. A window opened
// with a panel in the panel strip takes its panel with it when it closes.
class PrivateWindow : public protocol::DirectoryWindow {
public:
    // The size a private window opens at (its normal size).
    static constexpr platform::TwipsRect NormalSize{0, 0, 9000, 6000};

    PrivateWindow(platform::WindowFrame& frame, platform::RichTextView& view,
                  const state::ProgramState& state)
        : m_frame(frame), m_view(view), m_state(state) {}

    protocol::WindowKind kind() const override { return protocol::WindowKind::Private; }
    platform::WindowFrame& frame() override { return m_frame; }
    platform::RichTextView* view() override { return &m_view; }
    platform::RichTextView& conversation() { return m_view; }

    // Shows one received private message (the whole server line), filtered as set.
    void pma(const std::string& line);
    // Draws the user's attention to a new message.
    void flashw();
    void setOnFlash(std::function<void()> flash) { m_flash = std::move(flash); }

    // The strip in which the window was given a panel (its text the caption).
    void setPanels(platform::PanelStrip& panels) { m_panels = &panels; }
    // The window closes: its panel, if it was given one, goes.
    void closed();

private:
    platform::WindowFrame& m_frame;
    platform::RichTextView& m_view;
    const state::ProgramState& m_state;
    std::function<void()> m_flash;
    platform::PanelStrip* m_panels = nullptr;
};

} // namespace parlox::conversation
