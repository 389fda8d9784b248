/*
 * Holds what every conversation window does with its input line and frame. The constructor points
 * the input line's key callbacks at this window, so Enter and Tab are handled here before other
 * keys fall through to the Composer. A flag marks size changes made while the window follows its
 * show state, so that a nested resize only places the controls. Panel activity marks are set only
 * while the window is inactive and are cleared when it becomes active.
 */
#include "conversation/ConversationWindow.h"

#include "conversation/ConversationTexts.h"
#include "irc/TextMatch.h"

#include <cstring>

namespace parlox::conversation {

ConversationWindow::ConversationWindow(Controls controls, state::ProgramState& state,
                                       platform::PanelStrip& panels, irc::ServerLink& server)
    : m_controls(controls), m_state(state), m_panels(panels), m_server(server),
      m_composer(controls.view, controls.input, server, state.fonts) {
    // Both callbacks capture `this`, so the window must outlive the input line's use of them.
    m_controls.input.setOnKeyPress([this](platform::InputKey key) { return inputKeyPressed(key); });
    m_controls.input.setOnKeyRelease([this](platform::InputKey key) { inputKeyReleased(key); });
}

bool ConversationWindow::inputKeyPressed(platform::InputKey key) {
    if (key == platform::InputKey::Enter) {
        enter();
        return true;
    }
    if (key == platform::InputKey::Tab) {
        platform::InputLine& input = m_controls.input;
        // When nothing completes, Tab goes on to the Composer like any other key.
        if (auto line = m_completion.complete({input.text(), input.caret()}, completionNicks())) {
            input.setText(line->text);
            input.setCaret(line->caret);
            return true;
        }
    }
    return m_composer.texteffect(key);
}

void ConversationWindow::inputKeyReleased(platform::InputKey key) {
    m_composer.browseHistory(key);
}

void ConversationWindow::resized() {
    // followShowState may change the size itself, which calls resized again; the flag stops that
    // nested call from running the kind's steps a second time.
    if (m_resizing) {
        // A size change made by the window's own steps: only the controls follow it.
        placeControls();
        return;
    }
    m_resizing = true;
    followShowState();
    m_resizing = false;
}

void ConversationWindow::activated() {
    m_active = true;
    m_panels.insetOnly(m_controls.frame.tag());
    // An index of 0 counts here as no panel for this frame.
    if (int index = m_panels.findPanel(m_controls.frame.tag()))
        m_panels.setActivity(index, platform::PanelActivity::None);
}

void ConversationWindow::deactivated() {
    m_active = false;
}

void ConversationWindow::noteActivity(platform::PanelActivity activity) {
    if (m_active)
        return;
    const int index = m_panels.findPanel(m_controls.frame.tag());
    // A Mention is never replaced, so it stays until the window is activated.
    if (index && m_panels.activity(index) != platform::PanelActivity::Mention)
        m_panels.setActivity(index, activity);
}

void ConversationWindow::closeRequested() {
    m_composer.history().clear();
}

void ConversationWindow::connectionLost(const std::string& reason) {
    tellConnection(texts::DisconnectedBecause + reason + ")");
}

std::optional<std::string> ConversationWindow::typedAction(const std::string& line) {
    const std::size_t mark = std::strlen(texts::ActionMark);
    // The mark is compared lowered, so "/ME hi" gives "hi", "/me" alone gives an empty action and
    // "/mel" gives nothing.
    if (line.size() < mark || irc::lowered(line.substr(0, mark)) != texts::ActionMark)
        return std::nullopt;
    if (line.size() == mark)
        return std::string();
    if (line[mark] != ' ')
        return std::nullopt; // another command that begins with the same letters
    // Only one blank is removed: "/me  x" gives " x".
    return line.substr(mark + 1);
}

bool ConversationWindow::refusedWhileDisconnected() {
    if (m_server.connected())
        return false;
    tellConnection(texts::NotConnected);
    return true;
}

void ConversationWindow::tellConnection(const std::string& text) {
    m_controls.view.insertText(text + "\r\n", platform::TextStyle::in(platform::colors::Red));
}

} // namespace parlox::conversation
