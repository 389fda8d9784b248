#pragma once

#include "platform/InputLine.h"
#include "platform/ListView.h"
#include "platform/RichTextView.h"
#include "platform/WindowFrame.h"
#include "protocol/DirectoryWindow.h"

namespace parlox::conversation {

// A channel's window ("Form3"): the conversation view, the nick list and the input line.
class ChannelWindow : public protocol::DirectoryWindow {
public:
    struct Controls {
        platform::WindowFrame& frame;
        platform::RichTextView& view;   // rt1
        platform::ListView& nickList;   // lvwNickList
        platform::InputLine& input;     // the input line
    };

    explicit ChannelWindow(Controls controls) : m_controls(controls) {}

    protocol::WindowKind kind() const override { return protocol::WindowKind::Channel; }
    platform::WindowFrame& frame() override { return m_controls.frame; }
    platform::RichTextView* view() override { return &m_controls.view; }
    platform::RichTextView& conversation() { return m_controls.view; }
    platform::ListView& nickList() { return m_controls.nickList; }
    platform::InputLine& input() { return m_controls.input; }

private:
    Controls m_controls;
};

} // namespace parlox::conversation
