/*
 * Runs a private conversation window with one other user, whose nick is the frame's caption. It
 * lays out the view, the input and the colour box from the frame size. It filters and writes
 * incoming messages, and sends typed lines, actions and commands through the composer or the
 * server link. While the window is unattended, a timer flashes its status panel. Activating the
 * window, focusing its input or pressing a key in it stops the flashing.
 */
#include "conversation/PrivateWindow.h"

#include "conversation/ConversationTexts.h"
#include "conversation/RichText.h"
#include "irc/LineSafety.h"
#include "irc/TextMatch.h"
#include "irc/WordFilter.h"
#include "platform/TextFile.h"

namespace parlox::conversation {

namespace {

constexpr const char* UrlNoticeWww = "\x03"
                                     "3The messge was filtered because it contains URL";
constexpr const char* UrlNotice = "\x03"
                                  "3The message was filtered because it contains URL";
constexpr const char* WhispersOffQuestion =
    "You message will not be sent because your whispers are turned off.Do you want to turn "
    "them back on?";
constexpr const char* SavedTextExtension = ".txt";

} // namespace

PrivateWindow::Layout PrivateWindow::designLayout() {
    Layout layout;
    layout.view = {0, 0, 5655, 2175};
    layout.input = {0, 2160, 4695, 405};
    layout.colorBox = {4560, 2160, 735, 435};
    return layout;
}

// Each step stops early when the size would be zero or less, and keeps the rest from current. For
// example, w=6000 and h=3000 with input height 405 give an input 5170 wide at top 2090, a view
// 2055 high and 5900 wide, and a colour box at left 5180, top 2080.
PrivateWindow::Layout PrivateWindow::layoutFor(int w, int h, const Layout& current) {
    Layout layout = current;
    const int inputWidth = w - 830;
    if (inputWidth <= 0)
        return layout;
    layout.input.width = inputWidth;
    layout.input.top = h - 910;

    const int viewHeight = h - (layout.input.height + 540);
    if (viewHeight <= 0)
        return layout;
    layout.view.height = viewHeight;

    const int viewWidth = w - 100;
    if (viewWidth <= 0)
        return layout;
    layout.view.width = viewWidth;
    // The colour box sits 10 past the right edge of the input.
    layout.colorBox.left = layout.input.width + 10;
    layout.colorBox.top = h - 920;
    return layout;
}

PrivateWindow::PrivateWindow(Controls controls, state::ProgramState& state,
                             platform::PanelStrip& panels, irc::ServerLink& server,
                             PrivateWindowHost& host, std::unique_ptr<platform::Timer> flashTimer)
    : ConversationWindow(controls, state, panels, server), m_server(server), m_host(host),
      m_flashTimer(std::move(flashTimer)) {
    // The timer starts off; flashw turns it on and activation turns it off.
    m_flashTimer->setInterval(FlashInterval);
    m_flashTimer->setEnabled(false);
    m_flashTimer->setOnTick([this] { flashTick(); });
    composer().setOnEmoticonKey([this] { emoticonKey(); });
    history().clear();
}

void PrivateWindow::pma(const std::string& nick, std::string text) {
    if (state().filter.filterWords)
        text = irc::netclean(text);
    if (state().filter.filterUrl) {
        if (irc::containsIgnoringCase(text, "www."))
            text = UrlNoticeWww;
        if (irc::containsIgnoringCase(text, "http://"))
            text = UrlNotice;
        if (irc::containsIgnoringCase(text, ".com"))
            text = UrlNotice;
    }
    // A CTCP ACTION marker is shown as nick, arrow and the action without its marks.
    if (text.starts_with("\x01"
                         "ACTION"))
        colorwrite(conversation(), nick + texts::OwnActionArrow + irc::withoutActionMarks(text));
    else
        colorwrite(conversation(), "<" + nick + ">" + text);
}

void PrivateWindow::stopFlashing() {
    // The title bar's request ends when the user turns to the window; the panel keeps the look
    // of its last flip until the window is next activated.
    m_flashTimer->setEnabled(false);
}

void PrivateWindow::flashw() {
    // Outside MDI the frame asks for attention at once and again on each tick.
    if (!state().mdi)
        frame().requestAttention();
    m_flashTimer->setEnabled(true);
}

void PrivateWindow::flashTick() {
    FlashStatusbar(frame().caption());
    if (!state().mdi)
        frame().requestAttention();
}

// Panels are numbered from 1. Every panel whose text equals the caption flips its bevel.
void PrivateWindow::FlashStatusbar(const std::string& caption) {
    for (int index = 1; index <= panels().panelCount(); ++index)
        if (panels().panelText(index) == caption)
            panels().flipBevel(index);
}

bool PrivateWindow::inputKeyPressed(platform::InputKey key) {
    userAttends();
    return ConversationWindow::inputKeyPressed(key);
}

void PrivateWindow::enter() {
    if (state().filter.disableWhispers) {
        // When the user declines, nothing is sent and the input keeps the line.
        if (!m_host.ask(WhispersOffQuestion))
            return;
        // Turned back on for this run only: the stored option stays as it is.
        state().filter.disableWhispers = false;
    }
    const std::string line = input().text();
    const std::optional<std::string> action = typedAction(line);
    // Only plain lines and typed actions are refused while disconnected. A refused line stays in
    // the input and stays out of the history.
    if (!line.empty() && (!line.starts_with('/') || action) && refusedWhileDisconnected())
        return;
    history().add(line);
    input().setText("");
    if (action)
        composer().sendActions(frame().caption(), *action);
    else if (line.starts_with('/'))
        // A pasted command is one command: its lines are joined, never sent as several.
        m_server.special(irc::joinedLines(line), frame().caption());
    else
        say(line);
}

void PrivateWindow::say(const std::string& text) {
    composer().sendMessages(frame().caption(), text, Composer::EchoForm::Private);
}

void PrivateWindow::inputFocused() {
    userAttends();
    input().selectAll();
}

void PrivateWindow::followShowState() {
    platform::WindowFrame& frame = this->frame();
    if (state().mdi && frame.insideMainWindow() &&
        frame.showState() == platform::ShowState::Minimized) {
        // A minimised window inside the main window is hidden; its panel brings it back.
        frame.hide();
    } else {
        placeControls();
    }
}

void PrivateWindow::placeControls() {
    if (!m_placement)
        return;
    m_placement->follow(frame().geometry(), &PrivateWindow::layoutFor);
}

// The only nick to complete to is the other party's, which is the caption.
std::vector<std::string> PrivateWindow::completionNicks() {
    return {frame().caption()};
}

void PrivateWindow::activated() {
    stopFlashing();
    ConversationWindow::activated();
}

void PrivateWindow::deactivated() {
    ConversationWindow::deactivated();
    // A findPanel result of 0 skips the bevel change.
    if (int index = panels().findPanel(frame().tag()))
        panels().setBevel(index, platform::PanelBevel::Raised);
}

void PrivateWindow::closed() {
    m_flashTimer->setEnabled(false);
    // m_hasPanel makes sure a second close removes no other panel with the same caption.
    if (m_hasPanel)
        panels().removeFirstPanel(frame().caption());
    m_hasPanel = false;
    m_host.showMainWindow();
}

bool PrivateWindow::menuCommandEnabled(MenuCommand command) const {
    // Only SendFile can be disabled, and only when the host cannot send files.
    return command != MenuCommand::SendFile || m_host.sendsFiles();
}

void PrivateWindow::menuCommand(MenuCommand command) {
    switch (command) {
    case MenuCommand::SendFile:
        if (m_host.sendsFiles())
            m_host.sendFile(frame().caption());
        break;
    case MenuCommand::Ignore:
        // The other party's nick becomes the one state().ignorenick names.
        state().ignorenick = frame().caption();
        break;
    case MenuCommand::SaveText:
        saveText();
        break;
    }
}

void PrivateWindow::saveText() {
    std::optional<std::string> name = m_host.chooseSaveName();
    if (!name)
        return;
    // The chosen name gets ".txt" added, and the user is told when writing fails.
    if (!platform::writeTextFile(*name + SavedTextExtension, savedText(conversation())))
        m_host.inform("The text could not be saved in " + *name + SavedTextExtension + ".");
}

} // namespace parlox::conversation
