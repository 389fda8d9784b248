#pragma once

#include "platform/RichTextView.h"
#include "platform/WindowFrame.h"
#include "protocol/DirectoryWindow.h"

namespace parlox::conversation {

// A private conversation's window, captioned with the partner's nick.
class PrivateWindow : public protocol::DirectoryWindow {
public:
    PrivateWindow(platform::WindowFrame& frame, platform::RichTextView& view)
        : m_frame(frame), m_view(view) {}

    protocol::WindowKind kind() const override { return protocol::WindowKind::Private; }
    platform::WindowFrame& frame() override { return m_frame; }
    platform::RichTextView* view() override { return &m_view; }
    platform::RichTextView& conversation() { return m_view; }

private:
    platform::WindowFrame& m_frame;
    platform::RichTextView& m_view;
};

} // namespace parlox::conversation
