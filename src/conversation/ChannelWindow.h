#pragma once

#include "platform/RichTextView.h"
#include "platform/WindowFrame.h"
#include "protocol/DirectoryWindow.h"

namespace parlox::conversation {

// A channel's window: its conversation view. (The nick list, input line and layout
// arrive with the full channel window.)
class ChannelWindow : public protocol::DirectoryWindow {
public:
    ChannelWindow(platform::WindowFrame& frame, platform::RichTextView& view)
        : m_frame(frame), m_view(view) {}

    protocol::WindowKind kind() const override { return protocol::WindowKind::Channel; }
    platform::WindowFrame& frame() override { return m_frame; }
    platform::RichTextView* view() override { return &m_view; }
    platform::RichTextView& conversation() { return m_view; }

private:
    platform::WindowFrame& m_frame;
    platform::RichTextView& m_view;
};

} // namespace parlox::conversation
