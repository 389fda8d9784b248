#include "session/StatusWindow.h"

#include "irc/IrcNames.h"
#include "irc/LineSafety.h"
#include "irc/NickRules.h"
#include "session/SessionTexts.h"
#include "settings/ConnectTexts.h"

#include <algorithm>
#include <exception>

namespace parlox::session {

StatusWindow::StatusWindow(Controls controls, std::unique_ptr<platform::Socket> server,
                           platform::TimerFactory& timers, state::ProgramState& state,
                           conversation::WindowDirectory& directory, StatusWindowHost& host)
    : m_controls(controls), m_server(std::move(server)), m_timerx(timers.create()),
      m_registrationTimer(timers.create()), m_state(state), m_directory(directory), m_host(host),
      m_framer([this](const std::string& line) { handleLine(line); }),
      m_capabilities([this](const std::string& line) { sendLine(line); },
                     [this](const std::string& text) { appendConnectionText(text); }) {
    m_server->setHandlers({
        .onConnect = [this] { onConnect(); },
        .onDataArrival = [this](std::size_t) { onDataArrival(); },
        .onConnectionRequest = {}, // the server socket accepts nothing
        .onClose = [this] { onClose(); },
        .onSendComplete = {},
        .onError = [this](int, const std::string& description) { onError(description); },
        .onCertificateRefused =
            [this](const platform::CertificateRefusal& refusal) { onCertificateRefused(refusal); },
    });
    m_timerx->setInterval(DisablexInterval);
    m_timerx->setEnabled(false);
    m_timerx->setOnTick([this] { disablex(); });
    m_registrationTimer->setInterval(RegistrationTimeout);
    m_registrationTimer->setEnabled(false);
    m_registrationTimer->setOnTick([this] { registrationTimedOut(); });
    m_controls.frame.setCaption(texts::StatusCaption);
    m_controls.frame.setTag(texts::StatusTag);
    m_controls.input.setText(texts::InputPrompt);
    m_controls.input.setOnKeyPress([this](platform::InputKey key) { return inputKeyPressed(key); });
}

StatusWindow::~StatusWindow() {
    // The input line may outlive the window.
    m_controls.input.setOnKeyPress({});
}

bool StatusWindow::inputKeyPressed(platform::InputKey key) {
    if (key == platform::InputKey::Backtick) {
        m_controls.input.setText("");
        return false; // the backtick is typed into the empty line
    }
    if (key != platform::InputKey::Enter)
        return false;
    const std::string text = m_controls.input.text();
    m_controls.input.setText("");
    if (m_onInputEntered)
        m_onInputEntered(text);
    return true;
}

void StatusWindow::load(const settings::SettingsReader& settings) {
    m_nicko = m_state.connection.nick;
    m_controls.view.insertText(texts::Welcome, {});
    m_controls.view.insertPicture(1);
    m_state.filter = settings.filterSettings();
}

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

bool StatusWindow::connectAs(const irc::ConnectRequest& request) {
    if (std::string problem = irc::nickProblem(request.nick); !problem.empty()) {
        appendConnectionText(texts::NickUnusable + request.nick + "\": " + problem + "\r\n");
        m_host.releaseConnectButton();
        return false;
    }
    const std::string& realName = request.realName.empty() ? request.nick : request.realName;
    // The server name is one parameter of the USER line: a blank inside it would split it, and
    // a leading ":" would make the rest the real name.
    std::string serverName = request.serverName.empty() ? request.host : request.serverName;
    std::replace(serverName.begin(), serverName.end(), ' ', '_');
    if (serverName.starts_with(':'))
        serverName[0] = '_';
    m_nicko = request.nick;
    m_user = irc::registrationUserName(request.nick, request.loginName) + " " +
             m_server->localHostName() + " " + serverName + " :" + realName;
    connectTo(request.host, request.port, request.encrypted);
    return true;
}

void StatusWindow::connectTo(const std::string& host, int port, bool encrypted) {
    abandonAttempt();
    m_registrationTimer->setEnabled(false);
    m_server->close();
    m_framer.reset();
    m_attempt = Attempt{host, port, encrypted};
    if (encrypted)
        m_server->connectEncrypted(host, port, m_host.trustedCertificates(host, port));
    else
        m_server->connect(host, port);
}

void StatusWindow::abandonAttempt() {
    if (m_attempt)
        attemptFailed(settings::texts::NoAnswer);
    if (!connected())
        m_server->close();
}

void StatusWindow::attemptFailed(const std::string& reason) {
    std::string line = settings::texts::AttemptFailed;
    line += m_attempt->host;
    line += settings::texts::OnPort;
    line += std::to_string(m_attempt->port);
    line += ": ";
    line += reason;
    line += settings::texts::LineEnd;
    m_attempt.reset();
    platform::TextStyle style;
    style.foreground = platform::colors::Red;
    m_controls.view.insertText(line, style);
}

void StatusWindow::onError(const std::string& description) {
    // Only an attempt's failure is told here; a connection that breaks is told by its Close
    // event.
    if (m_attempt)
        attemptFailed(description.empty() ? std::string("failed") : description);
}

// A certificate that did not verify will not verify on the next attempt either: the attempts
// stop, the user is told why, and the program may offer to trust it.
void StatusWindow::onCertificateRefused(const platform::CertificateRefusal& refusal) {
    if (!m_attempt)
        return;
    const Attempt attempt = *m_attempt;
    m_attempt.reset();
    std::string text = settings::texts::CertificateRefused;
    text += attempt.host;
    text += settings::texts::OnPort;
    text += std::to_string(attempt.port);
    text += ": ";
    text += irc::withoutLineBreaks(refusal.reasons);
    text += settings::texts::LineEnd;
    if (!refusal.fingerprint.empty()) {
        text += settings::texts::CertificateFingerprint;
        text += refusal.fingerprint;
        text += settings::texts::LineEnd;
    }
    appendConnectionText(text);
    m_host.releaseConnectButton();
    m_host.certificateRefused(attempt.host, attempt.port, refusal);
}

void StatusWindow::disconnect() {
    m_attempt.reset();
    m_registrationTimer->setEnabled(false);
    m_server->close();
    m_framer.reset();
    m_host.closeChannelWindows();
    platform::TextStyle style;
    style.foreground = platform::colors::Blue;
    style.bold = true;
    m_controls.view.insertText(settings::texts::Disconnected, style);
    m_host.disableServerCommands();
}

bool StatusWindow::sendRaw(std::string_view bytes) {
    if (!connected())
        return false;
    m_server->sendData(bytes);
    return true;
}

bool StatusWindow::sendLine(std::string_view text) {
    return sendRaw(irc::withoutLineBreaks(text) + "\r\n");
}

void StatusWindow::Register() {
    m_registrationNick = m_nicko;
    const state::ConnectionInfo& info = m_state.connection;
    m_capabilities.begin({info.sasl, m_encrypted, info.saslWithoutTls, m_nicko, info.pass});
    sendLine(texts::PassCommand + m_state.connection.serverPass);
    sendLine(texts::NickCommand + m_nicko);
    sendLine(texts::UserCommand + m_user);
}

void StatusWindow::join() {
    if (!connected())
        return;
    sendLine(texts::JoinCommand + joinTargets(m_state.connection.channel));
    sendLine(texts::IdentifyCommand + m_nicko + " " + m_state.connection.pass);
    m_timerx->setEnabled(true);
}

std::string StatusWindow::joinTargets(const std::string& channelSetting) {
    std::vector<std::string> channels{texts::ProductChannel};
    std::size_t start = 0;
    while (start <= channelSetting.size()) {
        std::size_t comma = channelSetting.find(',', start);
        if (comma == std::string::npos)
            comma = channelSetting.size();
        std::string channel = channelSetting.substr(start, comma - start);
        start = comma + 1;
        if (channel.empty())
            continue;
        bool named = false;
        for (const std::string& earlier : channels)
            named = named || irc::sameIrcName(earlier, channel);
        if (!named)
            channels.push_back(std::move(channel));
    }
    std::string targets;
    for (const std::string& channel : channels)
        targets += (targets.empty() ? "" : ",") + channel;
    return targets;
}

void StatusWindow::registrationComplete() {
    m_registrationTimer->setEnabled(false);
}

void StatusWindow::disablex() {
    for (std::size_t number = 1; number < m_directory.count(); ++number) {
        platform::WindowFrame& frame = m_directory.at(number).frame();
        if (frame.caption() == texts::ProductChannelCaption) {
            frame.setClosable(false);
            m_timerx->setEnabled(false);
        }
    }
}

void StatusWindow::onConnect() {
    m_encrypted = m_attempt && m_attempt->encrypted;
    m_attempt.reset();
    m_host.stopConnectRetry();
    m_controls.view.insertText(texts::Connected, {});
    m_host.enableServerCommands();
    m_host.hideOptionsAndAbout();
    m_registrationTimer->setEnabled(true);
    Register();
}

void StatusWindow::onDataArrival() {
    if (!connected()) {
        m_server->close();
        return;
    }
    m_framer.feed(m_server->getData());
}

void StatusWindow::appendConnectionText(const std::string& text) {
    platform::TextStyle style;
    style.foreground = platform::colors::Blue;
    m_controls.view.insertText(text, style);
}

void StatusWindow::onClose() {
    m_attempt.reset();
    m_registrationTimer->setEnabled(false);
    // A last line the server cut off is still shown.
    m_framer.finish();
    // Appended, never replacing: what the server said before it closed (its reason among it)
    // stays readable.
    m_controls.view.insertText(texts::Disconnected, {});
    m_host.disableServerCommands();
    m_host.releaseConnectButton();
}

void StatusWindow::registrationTimedOut() {
    m_attempt.reset();
    m_registrationTimer->setEnabled(false);
    m_server->close();
    m_framer.reset();
    appendConnectionText(texts::RegistrationTimedOut);
    m_host.disableServerCommands();
    m_host.releaseConnectButton();
}

void StatusWindow::handleLine(const std::string& line) {
    // A failure while one line is handled ends that line only; the next is handled as usual.
    try {
        if (m_capabilities.handle(line))
            return;
        if (m_lineHandler)
            m_lineHandler(line);
        else
            m_controls.view.insertText(line, {});
    } catch (const std::exception&) {
    }
}

} // namespace parlox::session
