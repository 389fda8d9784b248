#pragma once

#include "conversation/ColorChoice.h"
#include "conversation/Composer.h"
#include "conversation/DirectoryWindow.h"
#include "conversation/InputHistory.h"
#include "conversation/NickCompletion.h"
#include "irc/ServerLink.h"
#include "platform/InputLine.h"
#include "platform/PanelStrip.h"
#include "platform/RichTextView.h"
#include "platform/WindowFrame.h"
#include "state/ProgramState.h"

#include <optional>
#include <string>
#include <vector>

namespace parlox::conversation {

// What channel and private windows have in common: the frame, the conversation view and the
// input line, whose keys go to the window's Composer (Enter sends what was typed, the control
// keys put in formatting codes, Up and Down walk the history); the colour box; size and show
// state changes, during which the window's own steps may change the size again (the controls
// then only follow it); marking the window's panel when it becomes active; and the request to
// close, which forgets the history. What each kind does on Enter, on a size change and when it
// closes it says itself.
class ConversationWindow : public DirectoryWindow {
public:
    struct Controls {
        platform::WindowFrame& frame;
        platform::RichTextView& view; // rt1
        platform::InputLine& input;   // Text1
    };

    platform::WindowFrame& frame() override { return m_controls.frame; }
    platform::RichTextView* view() override { return &m_controls.view; }
    platform::RichTextView& conversation() { return m_controls.view; }
    platform::InputLine& input() { return m_controls.input; }
    platform::InputLine* inputLine() override { return &m_controls.input; }

    // The lines typed into this window and the walk through them with Up and Down.
    InputHistory& history() { return m_composer.history(); }
    // The colour box; without one, messages go without colour.
    void setColorChoice(const ColorChoice* choice) { m_composer.setColorChoice(choice); }

    // A key pressed in the input line: the control keys and Enter; Tab completes the nick
    // before the caret (NickCompletion) and, with nothing to complete, moves the caret to the
    // end. Returns whether the key was taken (it types nothing then).
    virtual bool inputKeyPressed(platform::InputKey key);
    // A key released in the input line: Up and Down walk the history.
    void inputKeyReleased(platform::InputKey key);
    // Enter: what was typed goes to the server or the window, as the kind of window decides.
    virtual void enter() = 0;
    // Sends the text to the window's channel or correspondent and echoes it, as when typed
    // into the window (the lines of the "/msg" and "/query" commands).
    virtual void say(const std::string& text) = 0;

    // Every size or show state change.
    void resized();
    // The window became the active window: its panel is marked, and what it showed of new
    // messages is cleared.
    virtual void activated();
    // The window stopped being the active window.
    virtual void deactivated();
    bool isActive() const { return m_active; }
    // Something new in the window while the user looks elsewhere: its panel shows it until the
    // window is active again. A mention stays marked over later messages.
    void noteActivity(platform::PanelActivity activity);
    // The user asks to close the window; then it closes.
    void closeRequested();
    virtual void closed() = 0;
    // The connection to the server is gone (`reason`: why): the window keeps its text and says
    // so.
    virtual void connectionLost(const std::string& reason);

protected:
    ConversationWindow(Controls controls, state::ProgramState& state, platform::PanelStrip& panels,
                       irc::ServerLink& server);

    // A size or show state change not made by the window itself: the kind's own steps, which
    // end with the controls in place.
    virtual void followShowState() = 0;
    // Moves the controls to where the window's size puts them.
    virtual void placeControls() = 0;
    // The nicks Tab completes in the input line.
    virtual std::vector<std::string> completionNicks() = 0;

    // The text of a typed "/me" action ("/me" alone or followed by a blank, the blank not
    // part of the action); nothing for any other line.
    static std::optional<std::string> typedAction(const std::string& line);
    // Text typed while there is no connection is not taken: the window says "Not connected"
    // and the input line keeps the text. Returns whether it was refused.
    bool refusedWhileDisconnected();
    // The user's current nick.
    std::string ownNick() const { return m_server.nicko(); }
    // A line in red about the connection.
    void tellConnection(const std::string& text);

    state::ProgramState& state() { return m_state; }
    platform::PanelStrip& panels() { return m_panels; }
    Composer& composer() { return m_composer; }

private:
    Controls m_controls;
    state::ProgramState& m_state;
    platform::PanelStrip& m_panels;
    irc::ServerLink& m_server;
    Composer m_composer;
    NickCompletion m_completion;
    bool m_resizing = false;
    bool m_active = false;
};

} // namespace parlox::conversation
