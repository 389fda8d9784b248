#pragma once

#include "conversation/WindowDirectory.h"
#include "platform/PanelStrip.h"
#include "state/ProgramState.h"

#include <string>

namespace parlox::conversation {
class PrivateWindow;
}

namespace parlox::conversation {

// `chatwith`: the user asks to talk with a nick (the toolbar's chat button, the nick menu's
// "Chat", a double click in a nick list). A private window open for that nick (found by IRC's
// rules) is brought forward, restored if minimised; otherwise a new one opens. Either way the
// window's input line gets the keyboard focus.
class ChatOpener {
public:
    ChatOpener(WindowDirectory& directory, platform::PanelStrip& panels, state::ProgramState& state)
        : m_directory(directory), m_panels(panels), m_state(state) {}

    // `a` is a nick or a nick list entry: an entry with a blank loses its first character (an
    // operator's entry begins with one) and every "+" is removed.
    conversation::PrivateWindow& chatwith(std::string a);

private:
    WindowDirectory& m_directory;
    platform::PanelStrip& m_panels;
    state::ProgramState& m_state;
};

} // namespace parlox::conversation
