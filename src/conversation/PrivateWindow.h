#pragma once

#include "conversation/ControlPlacement.h"
#include "conversation/ConversationWindow.h"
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
class PrivateWindow : public ConversationWindow {
public:
    // The controls are the shared ones: the frame, the view and the input line.
    using Controls = ConversationWindow::Controls;

    // Where the controls sit, in twips, relative to the window's client area.
    struct Layout {
        platform::TwipsRect view;     // rt1
        platform::TwipsRect input;    // Text1
        platform::TwipsRect colorBox; // cbo1
        friend bool operator==(const Layout&, const Layout&) = default;
    };
    // Reads and moves the controls; the window's widget provides it.
    using Placement = ControlPlacement<Layout>;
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

    void setPlacement(Placement* placement) { m_placement = placement; }

    // `pma`: shows one received private message from `nick`, filtered as set.
    void pma(const std::string& nick, std::string text);
    // `flashw`: starts drawing the user's attention (the panel flips, a free window asks the
    // desktop for attention) until stopFlashing.
    void flashw();
    void stopFlashing();
    bool flashing() const { return m_flashTimer->enabled(); }

    // The window was given a panel in the strip (its text the caption), and takes it away when
    // it closes.
    void setHasPanel() { m_hasPanel = true; }
    bool hasPanel() const { return m_hasPanel; }

    // A key pressed in the input line: the user turns to the window, then the control keys and
    // Enter. Returns whether the key was taken (it types nothing then).
    bool inputKeyPressed(platform::InputKey key) override;
    // Enter: a line beginning with "/me" in any letter case is an action (every "/me" taken out),
    // any other line beginning with "/" a command, anything else a message to the correspondent
    // in the chosen colour, sent and shown only when connected. The input line keeps the text
    // unless a message was sent.
    void enter() override;
    void say(const std::string& text) override;

    // The user turns to the window: the pointer moves over it or a button is pressed on it, it or
    // its input line gets the focus. The flashing stops.
    void userAttends() { stopFlashing(); }
    // Ctrl+E in the view or the input line: the emoticon picker opens for this window.
    void emoticonKey() { m_host.openEmoticonPicker(frame().caption()); }
    // The input line got the focus: its whole text is selected.
    void inputFocused();
    // The window became the active window (the flashing stops), or stopped being it (its panel
    // is raised).
    void activated() override;
    void deactivated() override;
    // The window closes: the flashing stops, its panel goes and the main window is shown.
    void closed() override;

    // The pop-up menu's entries.
    bool menuCommandEnabled(MenuCommand command) const;
    void menuCommand(MenuCommand command);

private:
    // Flips every panel whose text is the caption.
    void FlashStatusbar(const std::string& caption);
    void flashTick();
    void saveText();
    // A minimised window inside the main window is hidden.
    void followShowState() override;
    void placeControls() override;
    // The correspondent.
    std::vector<std::string> completionNicks() override;

    irc::ServerLink& m_server;
    PrivateWindowHost& m_host;
    std::unique_ptr<platform::Timer> m_flashTimer;
    Placement* m_placement = nullptr;
    bool m_hasPanel = false;
};

} // namespace parlox::conversation
