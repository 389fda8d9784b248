#pragma once

#include "conversation/WindowDirectory.h"
#include "platform/PanelStrip.h"
#include "state/LayoutState.h"

namespace parlox::app {

// The behaviour of the panel strip, the row of window buttons under the toolbar: its first
// panel, a click on a panel, and the pointer tracking that tells channel windows whether a
// restore comes from the strip (LayoutState::panelStripActive).
class WindowPanels {
public:
    // Pointer bands of the strip, in twips: over the top band or the bottom band the user is
    // taken to be leaving the strip.
    static constexpr int TopBand = 80;
    static constexpr int BottomBand = 60;

    WindowPanels(platform::PanelStrip& strip, conversation::WindowDirectory& directory,
                 state::LayoutState& layout)
        : m_strip(strip), m_directory(directory), m_layout(layout) {}

    // Adds the first panel, "Status", which stays for the whole run.
    void addStatusPanel();
    // A click on panel `index` (from 1): marks it and brings forward every window whose tag is
    // its text.
    void click(int index);
    // The pointer moved over the strip, `y` twips below its top edge; the strip is `height`
    // twips high.
    void pointerMoved(int y, int height);

private:
    platform::PanelStrip& m_strip;
    conversation::WindowDirectory& m_directory;
    state::LayoutState& m_layout;
};

} // namespace parlox::app
