/*
 * Turns a channel window's input and buttons into actions, commands or channel messages through
 * the composer and host. It shows the formatted topic above the view and computes the controls'
 * twip places from the window's size. Show-state changes keep channel windows maximised together
 * or at the common normal size kept in LayoutState. m_inChannel is set by joining and cleared by
 * leaving or a lost connection, and it decides whether closing sends PART.
 */
#include "conversation/ChannelWindow.h"

#include "conversation/ConversationTexts.h"
#include "conversation/Emoticons.h"
#include "conversation/FormattingCodes.h"
#include "conversation/LineRenderer.h"
#include "conversation/NickList.h"
#include "irc/IrcNames.h"
#include "irc/LineSafety.h"

namespace parlox::conversation {

namespace {

constexpr const char* PartCommand = "PART ";

// A topic as the topic line shows it: the rendered runs in their styles at the line's own size,
// without the line break; a picture's shorthand stays text, in the style of the text before it.
std::vector<platform::TextRun> topicRuns(std::string_view topic) {
    std::vector<platform::TextRun> runs;
    for (const LineItem& item : renderLine(topic)) {
        // A picture appended to the run before it shares that run's style; a picture that comes
        // first gets a run with a default style.
        if (item.picture != 0 && !runs.empty()) {
            runs.back().text += firstShorthand(item.picture);
        } else if (item.picture != 0) {
            runs.push_back({std::string(firstShorthand(item.picture)), {}});
        } else if (item.text != codes::LineBreak) {
            runs.push_back({item.text, item.style});
            runs.back().style.pointSize = 0;
        }
    }
    return runs;
}

} // namespace

ChannelWindow::Layout ChannelWindow::designLayout() {
    Layout layout;
    layout.buttonFrame = {0, 5040, 9255, 735};
    layout.input = {120, 5280, 6945, 375};
    layout.view = {0, 0, 6615, 5055};
    layout.nickList = {6840, 0, 1815, 4575};
    layout.colorBox = {7080, 5280, 840, 375};
    layout.action = {8040, 240, 165, 270};
    layout.bold = {8280, 240, 255, 375};
    layout.underline = {8520, 240, 255, 375};
    layout.emoticon = {8760, 240, 315, 315};
    layout.topic = {0, 0, 6615, 0};
    return layout;
}

ChannelWindow::Layout ChannelWindow::layoutFor(int w, int h, int a, const Layout& current,
                                               int topicHeight) {
    // Starting from the current places means a step that stops early leaves every later control
    // where it was. E.g. w 9270, h 5820, a 0, no topic: the frame is 9070 wide at top 4670 and the
    // input 7070 wide at top 4890. The view is 4745 high and 7205 wide, the colour box sits at
    // left 7250, and the nick list is 4790 high at left 7255.
    Layout layout = current;

    const int frameWidth = w - 200;
    if (frameWidth <= 0)
        return layout;
    layout.buttonFrame.width = frameWidth;
    layout.buttonFrame.top = h - 1150 - a;

    const int inputWidth = w - 2200;
    if (inputWidth <= 0)
        return layout;
    layout.input.width = inputWidth;
    layout.input.top = h - 930 - a;

    // The topic line takes the top of the view's room; the nick list keeps its own height.
    const int roomAboveInput = h - (layout.input.height + 700 + a);
    // A 300-twip topic moves the view 300 down and makes it 300 shorter; roomAboveInput is
    // unchanged, so the nick list's height does not depend on the topic.
    const int viewHeight = roomAboveInput - topicHeight;
    if (viewHeight <= 0)
        return layout;
    layout.view.top = topicHeight;
    layout.view.height = viewHeight;
    layout.topic.top = 0;
    layout.topic.height = topicHeight;

    const int viewWidth = w - (layout.nickList.width + 250);
    if (viewWidth <= 0)
        return layout;
    layout.view.width = viewWidth;
    layout.topic.left = layout.view.left;
    layout.topic.width = viewWidth;
    layout.colorBox.left = layout.input.left + layout.input.width + 60;
    layout.colorBox.top = layout.input.top;
    // The buttons are placed from the colour box's right edge: the emoticon at it (offset 0), then
    // action (+320), bold (+490) and underline (+700).
    const int x = layout.colorBox.left + layout.colorBox.width;
    layout.bold.left = x + 490;
    layout.underline.left = x + 700;
    layout.action.left = x + 320;
    layout.emoticon.left = x;

    // The colour box's height lets the list reach down beside the input line; the allowance a
    // counts twice, once in roomAboveInput and once here.
    const int nickListHeight = roomAboveInput + layout.colorBox.height - 350 - a + 20;
    if (nickListHeight <= 0)
        return layout;
    layout.nickList.height = nickListHeight;
    layout.nickList.left = w - (layout.nickList.width + 200);
    return layout;
}

ChannelWindow::ChannelWindow(Controls controls, state::ProgramState& state,
                             platform::PanelStrip& panels, ChannelWindowHost& host)
    : ConversationWindow({controls.frame, controls.view, controls.input}, state, panels, host),
      m_nickList(controls.nickList), m_topicLine(controls.topic), m_host(host) {
    input().setMaxLength(InputMaxLength);
}

void ChannelWindow::enter() {
    const std::string line = input().text();
    const std::optional<std::string> action = typedAction(line);
    // Only non-empty messages and actions are checked, while an empty line or a non-action command
    // skips the check. A refused line stays in the input and out of the history.
    if (!line.empty() && (!line.starts_with('/') || action) && refusedWhileDisconnected())
        return;
    history().add(line);
    input().setText("");
    const std::string& channel = frame().tag();
    if (action) {
        composer().sendActions(channel, *action);
    } else if (line.starts_with('/')) {
        // A pasted command is one command: its lines are joined, never sent as several.
        m_host.special(irc::joinedLines(line), channel);
    } else {
        say(line);
    }
}

void ChannelWindow::say(const std::string& text) {
    composer().sendMessages(frame().tag(), text, Composer::EchoForm::Channel);
}

void ChannelWindow::effect(Effect effect) {
    const std::string text = input().text();
    // An empty text skips the connection check and still goes to the composer; a refused text
    // stays in the input line.
    if (!text.empty() && refusedWhileDisconnected())
        return;
    const std::string& channel = frame().tag();
    if (effect == Effect::Action)
        composer().sendActions(channel, text);
    else
        composer().sendEmphasised(channel, text, effect == Effect::Bold,
                                  effect == Effect::Underline);
    input().setText("");
}

void ChannelWindow::load() {
    // The window's current size becomes the common normal size before the window moves to 0,0, so
    // a later return to the normal state uses it.
    platform::TwipsRect rect = frame().geometry();
    state().layout.childHeight = rect.height;
    state().layout.childWidth = rect.width;
    rect.left = 0;
    rect.top = 0;
    frame().setGeometry(rect);
    frame().bringToFront();
    history().clear();
}

void ChannelWindow::followShowState() {
    platform::WindowFrame& frame = this->frame();
    state::LayoutState& layout = state().layout;
    switch (frame.showState()) {
    case platform::ShowState::Minimized:
        // A minimised channel window is hidden; its panel brings it back.
        frame.hide();
        break;
    case platform::ShowState::Maximized:
        layout.childrenMaximized = true;
        frame.setShowState(platform::ShowState::Maximized);
        break;
    case platform::ShowState::Normal:
        layout.childrenMaximized = false;
        // While the panel strip is active the window keeps its geometry; otherwise it takes the
        // common normal size, and the host is asked to restore all, given this window's caption.
        if (!layout.panelStripActive) {
            platform::TwipsRect rect = frame.geometry();
            rect.height = layout.childHeight;
            rect.width = layout.childWidth;
            frame.setGeometry(rect);
            m_host.restoreAll(frame.caption());
        }
        break;
    }
    placeControls();
}

void ChannelWindow::placeControls() {
    if (!m_placement)
        return;
    // The topic's room is chosen here, so setTopic only needs to call this when the line starts or
    // stops showing.
    const int topicHeight = m_topicShown ? TopicHeight : 0;
    m_placement->follow(frame().geometry(),
                        [this, topicHeight](int w, int h, const Layout& current) {
                            return layoutFor(w, h, m_host.ntsize(), current, topicHeight);
                        });
}

void ChannelWindow::channelJoined() {
    m_inChannel = true;
    // Clears the topic line and, if it was shown, gives its room back to the view.
    setTopic({});
}

void ChannelWindow::setTopic(std::string_view topic) {
    m_topic = topic;
    const std::vector<platform::TextRun> runs = topicRuns(m_topic);
    m_topicLine.setRuns(runs);
    // The line takes its room from the view when it has something to show, and gives it back
    // when it has nothing.
    if (m_topicShown != !runs.empty()) {
        m_topicShown = !runs.empty();
        placeControls();
    }
}

void ChannelWindow::channelLeft() {
    m_inChannel = false;
    frame().setClosable(true);
}

void ChannelWindow::connectionLost(const std::string& reason) {
    ConversationWindow::connectionLost(reason);
    channelLeft();
    const irc::ServerFeatures anyServer;
    NickList(m_nickList, anyServer).clear();
}

void ChannelWindow::closed() {
    const std::string& channel = frame().tag();
    // No PART when disconnected or already out of the channel; the panel goes either way.
    if (m_host.connected() && m_inChannel)
        m_host.sendLine(PartCommand + channel);
    panels().removeFirstPanel(channel);
}

void ChannelWindow::viewButtonReleased(platform::MouseButton button) {
    if (button == platform::MouseButton::Right)
        m_host.popupChannelMenu();
}

std::vector<std::string> ChannelWindow::completionNicks() {
    // Everyone listed but the user.
    const std::string own = ownNick();
    std::vector<std::string> nicks;
    nicks.reserve(static_cast<std::size_t>(m_nickList.count()));
    for (int row = 0; row < m_nickList.count(); ++row) {
        std::string nick = NickList::nickOf(m_nickList.entry(row));
        if (!irc::sameIrcName(nick, own))
            nicks.push_back(std::move(nick));
    }
    return nicks;
}

void ChannelWindow::nickListDoubleClicked() {
    std::string entry = m_nickList.selectedText();
    // The selected entry goes to chatwith as shown, without the prefix stripping the menu path
    // does.
    if (!entry.empty())
        m_host.chatwith(entry);
}

void ChannelWindow::nickListButtonReleased(platform::MouseButton button) {
    if (button == platform::MouseButton::Right) {
        std::string nick = m_nickList.selectedText();
        if (nick.empty())
            return;
        // An operator's entry is the nick after a blank; a names reply's prefixes may remain.
        if (nick.starts_with(' '))
            nick.erase(0, 1);
        // Each prefix comes off at most once, in this order after the blank: " @nick" becomes
        // "nick", while "+@nick" keeps its "@".
        if (nick.starts_with('@'))
            nick.erase(0, 1);
        if (nick.starts_with('+'))
            nick.erase(0, 1);
        state().globalListMenu = nick;
        m_host.popupNickMenu();
    }
    // Emptied after every release, right button or not, so it holds the nick no longer than the
    // popupNickMenu call.
    state().globalListMenu.clear();
}

} // namespace parlox::conversation
