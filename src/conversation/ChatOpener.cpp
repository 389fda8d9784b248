#include "conversation/ChatOpener.h"

#include "conversation/PrivateWindow.h"

#include <algorithm>

namespace parlox::conversation {

conversation::PrivateWindow& ChatOpener::chatwith(std::string a) {
    if (a.find(' ') != std::string::npos)
        a.erase(0, 1);
    std::erase(a, '+');
    // One conversation with a nick keeps to one window.
    if (conversation::PrivateWindow* open = m_directory.findPrivateWindow(a)) {
        m_directory.bringForward(open->frame());
        open->input().focus();
        return *open;
    }
    if (m_state.mdi) {
        if (m_panels.panelCount() >= WindowDirectory::MaxPanels)
            m_panels.removePanel(2);
        m_panels.addPanel(a, platform::PanelPicture::PrivateChat);
    }
    conversation::PrivateWindow& window = m_directory.openPrivateWindow(a, false);
    window.frame().setTag(a);
    if (m_state.mdi)
        window.setHasPanel();
    // The user asked for the window: what he types next goes there.
    window.input().focus();
    return window;
}

} // namespace parlox::conversation
