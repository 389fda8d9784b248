/*
 * StatusWindow listens to the ServerConnection and writes what happens to it into the status view,
 * while telling its host when to enable or disable server commands and release the connect button.
 * After the connection opens, join builds one JOIN from the channel setting and the channel
 * windows still open, then identifies the nick and starts a timer that makes the product channel's
 * window unclosable. The constructor registers the window as a listener and routes certificate
 * trust questions to the host; the destructor undoes both, because the lambdas capture this.
 */
#include "session/StatusWindow.h"

#include "conversation/ChannelWindow.h"
#include "irc/IrcNames.h"
#include "irc/LineSafety.h"
#include "session/SessionTexts.h"
#include "settings/ConnectTexts.h"
#include "state/StoredValues.h"

namespace parlox::session {

StatusWindow::StatusWindow(Controls controls, ServerConnection& connection,
                           platform::TimerFactory& timers, state::ProgramState& state,
                           conversation::WindowDirectory& directory, StatusWindowHost& host)
    : m_controls(controls), m_connection(connection), m_timerx(timers.create()), m_state(state),
      m_directory(directory), m_host(host) {
    m_connection.addListener(*this);
    // The connection calls this while checking a TLS server; it captures this, so the destructor
    // replaces it with an empty function.
    m_connection.setTrustedCertificates([this](const std::string& host, int port) {
        return m_host.trustedCertificates(host, port);
    });
    // The timer stays off until join enables it, and disablex switches it off again once the
    // product channel's window is found.
    m_timerx->setInterval(DisablexInterval);
    m_timerx->setEnabled(false);
    m_timerx->setOnTick([this] { disablex(); });
    m_controls.frame.setCaption(texts::StatusCaption);
    m_controls.frame.setTag(texts::StatusTag);
    m_controls.input.setText(texts::InputPrompt);
    m_controls.input.setOnKeyPress([this](platform::InputKey key) { return inputKeyPressed(key); });
}

StatusWindow::~StatusWindow() {
    m_connection.removeListener(*this);
    m_connection.setTrustedCertificates({});
    // The input line may outlive the window.
    m_controls.input.setOnKeyPress({});
}

bool StatusWindow::inputKeyPressed(platform::InputKey key) {
    // Returning false lets the key through, so the backtick lands in the line just emptied; true
    // means the key was consumed.
    if (key == platform::InputKey::Backtick) {
        m_controls.input.setText("");
        return false; // the backtick is typed into the empty line
    }
    if (key != platform::InputKey::Enter)
        return false;
    // The text is taken before the line is cleared; Enter is consumed even when no input callback
    // is set.
    const std::string text = m_controls.input.text();
    m_controls.input.setText("");
    if (m_onInputEntered)
        m_onInputEntered(text);
    return true;
}

void StatusWindow::load(const settings::SettingsReader& settings) {
    m_connection.setNicko(m_state.connection.nick);
    m_controls.view.insertText(texts::Welcome, {});
    m_controls.view.insertPicture(1);
    m_state.filter = settings.filterSettings();
}

// For width 1000, height 3000 and an input 300 high: the input's top is 2200, the view is 2300
// high and 900 wide. A view size that would not be positive keeps its current value; a width of
// zero or less gives no layout.
std::optional<StatusWindow::Layout> StatusWindow::layoutFor(int width, int height,
                                                            const Layout& current) {
    if (width <= 0)
        return std::nullopt;
    Layout layout = current;
    layout.input.width = width;
    layout.input.top = height - 800;
    int viewHeight = height - (layout.input.height + 400);
    if (viewHeight > 0)
        layout.view.height = viewHeight;
    if (width - 100 > 0)
        layout.view.width = width - 100;
    return layout;
}

void StatusWindow::join() {
    if (!m_connection.connected())
        return;
    // The channels whose windows stayed open through a lost connection are joined again, into
    // the same windows, with the keys they had.
    std::vector<std::string> open;
    // The tag of each channel window is taken as the channel to rejoin, so those windows are
    // reused.
    for (conversation::ChannelWindow* window : m_directory.channelScan())
        open.push_back(window->frame().tag());
    // The keys noted for these channels are put into the JOIN parameters; identify runs only after
    // the JOIN has gone out.
    m_connection.sendLine(texts::JoinCommand + m_connection.channelKeys().joinParameters(
                                                   joinChannels(m_state.connection.channel, open)));
    identify();
    m_timerx->setEnabled(true);
}

void StatusWindow::identify() {
    const state::ConnectionInfo& info = m_state.connection;
    // Without a password there is nothing to identify with (a wrong attempt can lock the
    // account), and a nick the SASL login already logged in needs none.
    if (info.pass.empty() || m_connection.loggedIn())
        return;
    // Over plain text the password goes out only when saslWithoutTls is set; otherwise the user is
    // told why nothing was sent.
    if (!m_connection.encrypted() && !info.saslWithoutTls) {
        appendConnectionText(texts::IdentifyNotEncrypted);
        return;
    }
    m_connection.sendLine(texts::IdentifyCommand + m_connection.nicko() + " " + info.pass);
}

std::string StatusWindow::joinTargets(const std::string& channelSetting) {
    std::string targets;
    // With no open windows, "#a, #b" gives "#parlox,#a,#b".
    for (const std::string& channel : joinChannels(channelSetting, {}))
        targets += (targets.empty() ? "" : ",") + channel;
    return targets;
}

std::vector<std::string> StatusWindow::joinChannels(const std::string& channelSetting,
                                                    const std::vector<std::string>& open) {
    // The product channel always comes first; later names equal to an earlier one under IRC name
    // comparison are skipped, so it is never listed twice.
    std::vector<std::string> channels{texts::ProductChannel};
    const auto add = [&channels](std::string channel) {
        bool named = false;
        for (const std::string& earlier : channels)
            named = named || irc::sameIrcName(earlier, channel);
        if (!named)
            channels.push_back(std::move(channel));
    };
    std::size_t start = 0;
    // The `<=` lets the piece after the last comma be read; an empty setting yields one empty
    // piece, which is skipped, as are the empty pieces of "#a,,#b".
    while (start <= channelSetting.size()) {
        std::size_t comma = channelSetting.find(',', start);
        if (comma == std::string::npos)
            comma = channelSetting.size();
        // Blanks around a name ("#a, #b") are not part of it.
        std::string channel = state::trimmed(channelSetting.substr(start, comma - start));
        start = comma + 1;
        if (!channel.empty())
            add(std::move(channel));
    }
    for (const std::string& channel : open)
        add(channel);
    return channels;
}

void StatusWindow::disablex() {
    // Entry 0 is skipped. Every frame with the product channel's caption is made unclosable, and
    // finding one stops the timer.
    for (std::size_t number = 1; number < m_directory.count(); ++number) {
        platform::WindowFrame& frame = m_directory.at(number).frame();
        if (frame.caption() == texts::ProductChannelCaption) {
            frame.setClosable(false);
            m_timerx->setEnabled(false);
        }
    }
}

void StatusWindow::appendConnectionText(const std::string& text) {
    m_controls.view.insertText(text, platform::TextStyle::in(platform::colors::Blue));
}

void StatusWindow::connectionOpened() {
    m_host.stopConnectRetry();
    m_controls.view.insertText(texts::Connected, {});
    m_host.enableServerCommands();
    m_host.hideOptionsAndAbout();
}

void StatusWindow::lineReceived(const irc::Message& line) {
    // Without a line handler, the raw line is written to the view as it came.
    if (m_lineHandler)
        m_lineHandler(line);
    else
        m_controls.view.insertText(line.raw + "\r\n", {});
}

void StatusWindow::connectionClosed(const std::string& reason) {
    // Appended, never replacing: what the server said before it closed (its reason among it)
    // stays readable.
    m_controls.view.insertText(texts::Disconnected, {});
    m_host.disableServerCommands();
    m_host.releaseConnectButton();
    // Each conversation window is told the reason given by the connection, which may be the
    // server's ERROR text or the socket's.
    tellConversations(reason);
}

void StatusWindow::connectionEnded() {
    m_controls.view.insertText(settings::texts::Disconnected,
                               platform::TextStyle::boldIn(platform::colors::Blue));
    m_host.disableServerCommands();
    // Here the reason passed on is always the fixed text for a close by the user.
    tellConversations(texts::EndedByUser);
}

void StatusWindow::tellConversations(const std::string& reason) {
    // The windows and their text stay; the next connection joins the channels again.
    for (conversation::ConversationWindow* window : m_directory.conversations())
        window->connectionLost(reason);
}

void StatusWindow::registrationTimedOut() {
    appendConnectionText(texts::RegistrationTimedOut);
    m_host.disableServerCommands();
    m_host.releaseConnectButton();
}

void StatusWindow::attemptFailed(const std::string& host, int port, const std::string& reason) {
    std::string line = settings::texts::AttemptFailed;
    line += host;
    line += settings::texts::OnPort;
    line += std::to_string(port);
    line += ": ";
    line += reason;
    line += settings::texts::LineEnd;
    // Reads as the attempt-failed text, host, the on-port text, port, ": " and the reason, all in
    // red.
    m_controls.view.insertText(line, platform::TextStyle::in(platform::colors::Red));
}

void StatusWindow::nickRefused(const std::string& nick, const std::string& problem) {
    appendConnectionText(texts::NickUnusable + nick + "\": " + problem + "\r\n");
    m_host.releaseConnectButton();
}

// A certificate that did not verify will not verify on the next attempt either: the attempts
// stop, the user is told why, and the program may offer to trust it.
void StatusWindow::certificateRefused(const std::string& host, int port,
                                      const platform::CertificateRefusal& refusal) {
    std::string text = settings::texts::CertificateRefused;
    text += host;
    text += settings::texts::OnPort;
    text += std::to_string(port);
    text += ": ";
    // Line breaks are removed from the refusal's reasons so the text stays on one line before the
    // line end.
    text += irc::withoutLineBreaks(refusal.reasons);
    text += settings::texts::LineEnd;
    // The fingerprint line is added only when the refusal carries one.
    if (!refusal.fingerprint.empty()) {
        text += settings::texts::CertificateFingerprint;
        text += refusal.fingerprint;
        text += settings::texts::LineEnd;
    }
    appendConnectionText(text);
    m_host.releaseConnectButton();
    // The host hears of the refusal last, after the text is shown and the connect button released.
    m_host.certificateRefused(host, port, refusal);
}

void StatusWindow::negotiationNote(const std::string& text) {
    appendConnectionText(text);
}

} // namespace parlox::session
