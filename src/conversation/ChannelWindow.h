#pragma once

#include "conversation/ChannelWindowHost.h"
#include "conversation/ControlPlacement.h"
#include "conversation/ConversationWindow.h"
#include "platform/InputLine.h"
#include "platform/ListView.h"
#include "platform/MouseButton.h"
#include "platform/PanelStrip.h"
#include "platform/Rgb.h"
#include "platform/RichTextView.h"
#include "platform/TextLine.h"
#include "platform/WindowFrame.h"
#include "state/ProgramState.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlox::conversation {

// A channel's window ("Form3"): the conversation view with the channel's topic in a line above
// it, the nick list, and along the bottom the input line, the colour box and the bold,
// underline, action and emoticon buttons. It keeps the channel windows at one common normal
// size (LayoutState), lays out its controls in twips, marks its panel when it becomes active
// and leaves the channel when it is closed.
class ChannelWindow : public ConversationWindow {
public:
    struct Controls {
        platform::WindowFrame& frame;
        platform::RichTextView& view; // rt1
        platform::ListView& nickList; // lvwNickList
        platform::InputLine& input;   // Text1
        platform::TextLine& topic;    // the channel's topic, above the view
    };

    // Where the controls sit, in twips, relative to the window's client area. The four buttons
    // sit inside the button frame: their positions are relative to it.
    struct Layout {
        platform::TwipsRect buttonFrame;
        platform::TwipsRect input;     // Text1
        platform::TwipsRect view;      // rt1
        platform::TwipsRect nickList;  // lvwNickList
        platform::TwipsRect colorBox;  // cbo1
        platform::TwipsRect bold;      // lblbold
        platform::TwipsRect underline; // lblunderline
        platform::TwipsRect action;    // lblaction
        platform::TwipsRect emoticon;  // Picture1
        platform::TwipsRect topic;     // above the view, as wide as it; no height while empty
        friend bool operator==(const Layout&, const Layout&) = default;
    };

    // Reads and moves the controls; the window's widget provides it.
    using Placement = ControlPlacement<Layout>;

    // The B, U and A buttons.
    enum class Effect { Bold, Underline, Action };

    // Characters the input line holds at most.
    static constexpr int InputMaxLength = 1024;

    // The window's design geometry and the controls' design places (no topic shown).
    static constexpr platform::TwipsRect DesignGeometry{165, 165, 9270, 5820};
    static Layout designLayout();
    // The topic line's height while it shows a topic: one line of text.
    static constexpr int TopicHeight = 300;
    // Where the controls go in a window of outer width w and height h with height allowance a,
    // starting from where they are, with a topic line `topicHeight` high (0: none) taken from
    // the top of the view. Each step runs only if the size it computes is above 0; the first
    // that is not leaves the rest where they were.
    static Layout layoutFor(int w, int h, int a, const Layout& current, int topicHeight = 0);

    ChannelWindow(Controls controls, state::ProgramState& state, platform::PanelStrip& panels,
                  ChannelWindowHost& host);

    WindowKind kind() const override { return WindowKind::Channel; }
    platform::ListView& nickList() { return m_nickList; }
    platform::TextLine& topicLine() { return m_topicLine; }

    void setPlacement(Placement* placement) { m_placement = placement; }

    // Enter: the typed line is added to the history and the input line emptied; then a line
    // beginning with "/me" is an action with the rest as its text, any other line beginning
    // with "/" a command, and anything else a message to the channel in the chosen colour.
    void enter() override;
    void say(const std::string& text) override;
    // `effect`: the B, U or A button sends the input line's text (not as a command, and not
    // into the history) bold, underlined or as an action, and empties the input line.
    void effect(Effect effect);
    // The colour in force at the end of the conversation: a nick prefix that is not blue
    // takes it. Every channel write records what it ended with.
    std::optional<platform::Rgb> endColour() const { return m_endColour; }
    void setEndColour(std::optional<platform::Rgb> colour) { m_endColour = colour; }

    // Window load, once, before the window is first shown: records the normal size of channel
    // windows and moves the window to the top-left corner.
    void load();
    // The window closes: leaves the channel (named by the tag) when connected and still in it,
    // and takes its panel away.
    void closed() override;
    // The user is no longer in the channel (kicked, or parted by command): closing the window
    // sends nothing, and any window may then be closed, the product channel's too.
    void channelLeft();
    // Also out of the channel, listing no one.
    void connectionLost(const std::string& reason) override;
    // The user is in the channel (again). The topic shown is forgotten: the server tells the
    // channel's topic after the join when it has one.
    void channelJoined();
    // The channel's topic as the server gives it (formatting codes and all): shown in the topic
    // line, formatted; a topic with nothing to show empties the line and gives its room back
    // to the view.
    void setTopic(std::string_view topic);
    const std::string& topic() const { return m_topic; }
    bool inChannel() const { return m_inChannel; }
    // A mouse button was released over the conversation view.
    void viewButtonReleased(platform::MouseButton button);
    // A click on the emoticon button opens the picker for this window.
    void emoticonButtonClicked() { m_host.openEmoticonPicker(frame().caption()); }
    // Double click in the nick list.
    void nickListDoubleClicked();
    // A mouse button was released over the nick list.
    void nickListButtonReleased(platform::MouseButton button);

private:
    // A minimised window is hidden, a maximised one maximises every channel window, a normal
    // one takes the common normal size.
    void followShowState() override;
    void placeControls() override;
    // The members in the nick list, the user left out.
    std::vector<std::string> completionNicks() override;

    platform::ListView& m_nickList;
    platform::TextLine& m_topicLine;
    std::string m_topic;
    bool m_topicShown = false;
    ChannelWindowHost& m_host;
    Placement* m_placement = nullptr;
    std::optional<platform::Rgb> m_endColour;
    bool m_inChannel = true;
};

} // namespace parlox::conversation
