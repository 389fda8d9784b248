#pragma once

#include "conversation/ColorChoice.h"
#include "conversation/Composer.h"
#include "conversation/DirectoryWindow.h"
#include "conversation/PrivateWindowHost.h"
#include "irc/ServerLink.h"
#include "platform/InputLine.h"
#include "platform/PanelStrip.h"
#include "platform/RichTextView.h"
#include "platform/Timer.h"
#include "platform/WindowFrame.h"
#include "state/ProgramState.h"

#include <memory>
#include <string>

namespace parlox::conversation {

// A private conversation's window ("Form2"), captioned with the correspondent's nick: the
// conversation view, the input line and the colour box. Received messages are shown filtered as
// set and draw attention by flashing: the window's panel (inside the main window) flips every
// 700 ms, a free window's title bar and task-bar entry ask for attention, until the user turns
// to the window. A window opened with a panel takes its panel with it when it closes.
class PrivateWindow : public DirectoryWindow {
public:
    struct Controls {
        platform::WindowFrame& frame;
        platform::RichTextView& view; // rt1
        platform::InputLine& input;   // Text1
    };
    // Where the controls sit, in twips, relative to the window's client area.
    struct Layout {
        platform::TwipsRect view;     // rt1
        platform::TwipsRect input;    // Text1
        platform::TwipsRect colorBox; // cbo1
        friend bool operator==(const Layout&, const Layout&) = default;
    };
    // Reads and moves the controls; the window's widget provides it.
    class Placement {
    public:
        virtual ~Placement() = default;
        virtual Layout placement() const = 0;
        virtual void place(const Layout& layout) = 0;
    };
    // The pop-up menu's commands.
    enum class MenuCommand { SendFile, Ignore, SaveText };

    // The size a private window opens at (its normal size), and its controls' design places.
    static constexpr platform::TwipsRect NormalSize{0, 0, 5145, 2580};
    static Layout designLayout();
    // Where the controls go in a window of outer width w and height h, starting from where they
    // are. Each step runs only if the size it computes is above 0; the first that is not leaves
    // the rest where they were.
    static Layout layoutFor(int w, int h, const Layout& current);
    // How often a flashing panel flips, in milliseconds.
    static constexpr int FlashInterval = 700;

    PrivateWindow(Controls controls, state::ProgramState& state, platform::PanelStrip& panels,
                  irc::ServerLink& server, PrivateWindowHost& host,
                  std::unique_ptr<platform::Timer> flashTimer);

    WindowKind kind() const override { return WindowKind::Private; }
    platform::WindowFrame& frame() override { return m_controls.frame; }
    platform::RichTextView* view() override { return &m_controls.view; }
    platform::RichTextView& conversation() { return m_controls.view; }
    platform::InputLine& input() { return m_controls.input; }
    platform::InputLine* inputLine() override { return &m_controls.input; }
    InputHistory& history() { return m_composer.history(); }

    void setPlacement(Placement* placement) { m_placement = placement; }
    // The colour box; without one, messages go without colour.
    void setColorChoice(const ColorChoice* choice) { m_composer.setColorChoice(choice); }

    // `pma`: shows one received private message (the whole server line), filtered as set.
    void pma(const std::string& line);
    // `flashw`: starts drawing the user's attention (the panel flips, a free window asks the
    // desktop for attention) until stopFlashing.
    void flashw();
    void stopFlashing();
    bool flashing() const { return m_flashTimer->enabled(); }

    // The window was given a panel in the strip (its text the caption), and takes it away when
    // it closes.
    void setHasPanel() { m_hasPanel = true; }

    // A key pressed in the input line: the control keys and Enter. Returns whether the key was
    // taken (it types nothing then).
    bool inputKeyPressed(platform::InputKey key);
    // A key released in the input line: Up and Down walk the history.
    void inputKeyReleased(platform::InputKey key);
    // Enter: a line beginning with "/me" in any letter case is an action (every "/me" taken out),
    // any other line beginning with "/" a command, anything else a message to the correspondent
    // in the chosen colour, sent and shown only when connected. The input line keeps the text
    // unless a message was sent.
    void enter();

    // The user turns to the window: the pointer moves over it or a button is pressed on it, it or
    // its input line gets the focus. The flashing stops.
    void userAttends() { stopFlashing(); }
    // Ctrl+E in the view or the input line: the emoticon picker opens for this window.
    void emoticonKey() { m_host.openEmoticonPicker(m_controls.frame.caption()); }
    // The input line got the focus: its whole text is selected.
    void inputFocused();
    // Every size or show state change.
    void resized();
    // The window became the active window, or stopped being it.
    void activated();
    void deactivated();
    // The user asks to close the window; then it closes.
    void closeRequested();
    void closed();

    // The pop-up menu's entries.
    bool menuCommandEnabled(MenuCommand command) const;
    void menuCommand(MenuCommand command);

private:
    // Flips every panel whose text is the caption.
    void FlashStatusbar(const std::string& caption);
    void flashTick();
    void saveText();
    void placeControls();

    Controls m_controls;
    state::ProgramState& m_state;
    platform::PanelStrip& m_panels;
    irc::ServerLink& m_server;
    PrivateWindowHost& m_host;
    std::unique_ptr<platform::Timer> m_flashTimer;
    Composer m_composer;
    Placement* m_placement = nullptr;
    bool m_hasPanel = false;
    bool m_resizing = false;
};

} // namespace parlox::conversation
