/*
 * Keeps the panel strip's marks and the layout's panelStripActive flag in step with clicks and
 * pointer moves.
 */
#include "app/WindowPanels.h"

#include "app/FrameTexts.h"

namespace parlox::app {

void WindowPanels::addStatusPanel() {
    m_strip.addPanel(texts::StatusPanel, platform::PanelPicture::None);
    // Panels count from 1, so panelCount names the panel just added.
    m_strip.setToolTip(m_strip.panelCount(), texts::StatusPanelToolTip);
}

void WindowPanels::click(int index) {
    if (index < 1 || index > m_strip.panelCount())
        return;
    m_layout.panelStripActive = true;
    // Raising all panels first leaves only the clicked panel inset.
    m_strip.raiseAll();
    m_strip.setBevel(index, platform::PanelBevel::Inset);

    const std::string text = m_strip.panelText(index);
    for (std::size_t number = 1; number < m_directory.count(); ++number) {
        platform::WindowFrame& frame = m_directory.at(number).frame();
        if (frame.tag() == text)
            m_directory.bringForward(frame);
    }
}

void WindowPanels::pointerMoved(int y, int height) {
    // For example, a strip 300 twips high is active for y from 80 up to, but not including, 240.
    m_layout.panelStripActive = !(y < TopBand || y >= height - BottomBand);
}

} // namespace parlox::app
