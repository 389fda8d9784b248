/*
 * Drives connecting and retrying from the connect dialog, the connect button and one timer. A
 * manual connect submits the dialog, connects on the next port and starts the timer; each tick,
 * while the button stays pressed, tries again, and after AttemptsBeforeQuestion ticks without a
 * connection it gives up the attempt and asks whether to choose another server. As a listener of
 * the connection, it schedules reconnects with growing waits when a connection is lost, and ticks
 * then reconnect with the last request. m_reconnecting selects which of the two a tick does, and
 * stopAttempts ends both.
 */
#include "session/ConnectAttempts.h"

#include "platform/Rgb.h"
#include "session/SessionTexts.h"
#include "settings/ConnectTexts.h"

namespace parlox::session {

namespace dialogTexts = settings::texts;
using settings::PortField;

// The timer is created stopped; only startRetries and scheduleReconnect start it.
ConnectAttempts::ConnectAttempts(Services services)
    : m_dialog(services.dialog), m_button(services.button), m_boxes(services.boxes),
      m_connection(services.connection), m_statusView(services.statusView), m_info(services.info),
      m_timer(services.timers.create()) {
    m_timer->setInterval(RetryInterval);
    m_timer->setEnabled(false);
    m_timer->setOnTick([this] { tick(); });
    m_dialog.setOnConnect([this] { return connectFromDialog(); });
    m_connection.addListener(*this);
}

// The listener and the dialog callback both point at this object, so both are removed here.
ConnectAttempts::~ConnectAttempts() {
    m_connection.removeListener(*this);
    m_dialog.setOnConnect({});
}

// The state both retry modes return to: no reconnect waiting, timer stopped, button up.
void ConnectAttempts::stopAttempts() {
    m_reconnecting = false;
    m_timer->setEnabled(false);
    m_button.setPressed(false);
}

// Called from the dialog; returning false means no attempt was started.
bool ConnectAttempts::connectFromDialog() {
    if (m_connection.connected()) {
        std::string question = texts::LeaveServer;
        question += m_connection.host();
        question += texts::AndConnectTo;
        question += m_dialog.boxes().text(settings::ConnectDialogView::Box::Server);
        question += "?";
        // Declining leaves the current connection as it is.
        if (!m_boxes.ask(question, texts::LeaveServerTitle))
            return false;
        m_connection.disconnect(m_info.quitMessage);
    }
    return connect();
}

bool ConnectAttempts::connect() {
    m_reconnecting = false;
    // While the counter is above zero, a tick that arrives during submit does nothing.
    ++m_checking;
    const settings::CheckedConnect checked = m_dialog.submit();
    --m_checking;
    // A refused form either ends the retries or leaves them running, as the dialog's result says.
    if (!checked.values) {
        if (checked.stopsAttempts)
            stopAttempts();
        return false;
    }
    const settings::ConnectValues& values = *checked.values;
    // The timer starts again, so that this attempt has the whole interval, also when the user
    // connects while the attempts run.
    startRetries(RetryInterval);

    std::string line;
    const int port = nextPort(values.ports, values.host, line);
    m_connection.connectAs({values.host, port, values.nick, values.realName, values.login,
                            values.server, values.ports.encrypted});
    m_statusView.insertText(line, platform::TextStyle::in(platform::colors::Blue));
    return true;
}

// Picks the port of this attempt and writes the status line for it. For a range with low 6660 and
// count 3, the index goes 1, 2, 3, 1, giving ports 6660, 6661, 6662 and 6660; Defaults cycles
// through DefaultPorts in the same way. The `index < 1` test puts a counter below one back at the
// start.
int ConnectAttempts::nextPort(const PortField& ports, const std::string& host, std::string& line) {
    int port = ports.low;
    line = dialogTexts::Trying;
    switch (ports.kind) {
    case PortField::Kind::Range: {
        int& index = m_counters.rangeIndex;
        if (++index > ports.count() || index < 1)
            index = 1;
        port = ports.low + index - 1;
        line = dialogTexts::TryingRange;
        break;
    }
    case PortField::Kind::Single:
        break;
    case PortField::Kind::Defaults: {
        int& index = m_counters.defaultPortIndex;
        if (++index > static_cast<int>(DefaultPorts.size()) || index < 1)
            index = 1;
        port = DefaultPorts[static_cast<std::size_t>(index - 1)];
        break;
    }
    }
    line += host;
    line += dialogTexts::OnPort;
    line += std::to_string(port);
    if (ports.encrypted)
        line += dialogTexts::Encrypted;
    line += dialogTexts::LineEnd;
    return port;
}

void ConnectAttempts::tick() {
    // Waiting to reconnect takes precedence over the manual retries.
    if (m_reconnecting) {
        reconnect();
        return;
    }
    // No retry while the dialog is checking, while the question is open, or once the user has
    // released the button.
    if (m_checking > 0 || m_questionOpen || !m_button.pressed())
        return;
    // startRetries may have set a different first interval, such as ButtonRetryInterval; later
    // ticks use RetryInterval.
    m_timer->setInterval(RetryInterval);
    connect();
    // With AttemptsBeforeQuestion at 3, the third tick without a connection asks the question and
    // the count starts again.
    if (++m_counters.attempts < AttemptsBeforeQuestion)
        return;
    m_counters.attempts = 0;
    if (m_connection.connected())
        return;
    m_connection.abandonAttempt();
    m_questionOpen = true;
    // The answer may come after this object is gone; the weak pointer expires with m_alive, and
    // the callback then touches nothing.
    std::weak_ptr<bool> alive = m_alive;
    m_boxes.askLater(dialogTexts::ProblemConnecting, dialogTexts::ProblemConnectingTitle,
                     [this, alive](bool yes) {
                         if (alive.expired())
                             return;
                         m_questionOpen = false;
                         // Another server: the attempts stop until the user connects again.
                         if (yes && !m_connection.connected()) {
                             stopAttempts();
                             m_dialog.show();
                         }
                     });
}

// Stopping before setting the interval makes the timer count the new interval from now.
void ConnectAttempts::startRetries(int firstInterval) {
    m_button.setPressed(true);
    m_timer->setEnabled(false);
    m_timer->setInterval(firstInterval);
    m_timer->setEnabled(true);
}

void ConnectAttempts::startRetriesNow() {
    startRetries(RetryInterval);
    tick();
}

void ConnectAttempts::connectButtonClicked() {
    if (m_connection.connected()) {
        stopAttempts();
        m_connection.disconnect(m_info.quitMessage);
    } else if (m_button.pressed()) {
        // The button has just gone down while disconnected: retries start, with their own first
        // interval.
        startRetries(ButtonRetryInterval);
    } else {
        // Released while trying or waiting to reconnect: the attempt in progress is given up
        // with the rest.
        const bool wasReconnecting = m_reconnecting;
        stopAttempts();
        m_connection.abandonAttempt();
        if (wasReconnecting)
            m_statusView.insertText(texts::ReconnectStopped,
                                    platform::TextStyle::in(platform::colors::Blue));
    }
}

void ConnectAttempts::connectionMade() {
    // A connection ends the manual retries, and the button stays down to show it.
    m_timer->setEnabled(false);
    m_button.setPressed(true);
}

void ConnectAttempts::scheduleReconnect() {
    // The wait is in seconds; the timer takes milliseconds, so 5 becomes 5000.
    const int wait = m_delays.next();
    m_reconnecting = true;
    m_button.setPressed(true);
    m_timer->setEnabled(false);
    m_timer->setInterval(wait * 1000);
    m_timer->setEnabled(true);
    m_statusView.insertText(texts::ReconnectingIn + std::to_string(wait) +
                                texts::Seconds,
                            platform::TextStyle::in(platform::colors::Blue));
}

void ConnectAttempts::reconnect() {
    // The outcome of this attempt (a failure, or a connection lost before it registers)
    // schedules the next.
    m_timer->setEnabled(false);
    const std::optional<irc::ConnectRequest>& request = m_connection.lastRequest();
    // Without an earlier request there is nothing to repeat, so everything stops.
    if (!request) {
        stopAttempts();
        return;
    }
    std::string line = dialogTexts::Trying + request->host + dialogTexts::OnPort + std::to_string(request->port);
    if (request->encrypted)
        line += dialogTexts::Encrypted;
    line += dialogTexts::LineEnd;
    m_statusView.insertText(line, platform::TextStyle::in(platform::colors::Blue));
    // The flag makes attemptFailed ignore a failure raised by giving up the old attempt, so no
    // extra reconnect is scheduled.
    m_giving = true;
    m_connection.abandonAttempt();
    m_giving = false;
    m_connection.reconnect();
}

void ConnectAttempts::connectionClosed(const std::string&) {
    // A quit the user sent, or reconnecting turned off, ends everything.
    if (m_connection.quitSent() || !m_info.reconnect) {
        stopAttempts();
        return;
    }
    // A registered connection starts the waits afresh; one lost before it registered goes on
    // with them only while reconnecting.
    if (m_connection.registered())
        m_delays.reset();
    else if (!m_reconnecting)
        return;
    scheduleReconnect();
}

void ConnectAttempts::connectionEnded() {
    // Clears the reconnect mode and stops the timer; the button keeps its state.
    m_reconnecting = false;
    m_timer->setEnabled(false);
}

void ConnectAttempts::registrationTimedOut() {
    // Only while reconnecting does a timed-out registration lead to another wait.
    if (m_reconnecting && m_info.reconnect)
        scheduleReconnect();
}

void ConnectAttempts::attemptFailed(const std::string&, int, const std::string&) {
    // Failures outside reconnecting are left to the manual retries.
    if (m_reconnecting && !m_giving)
        scheduleReconnect();
}

// The nick or the certificate will not do better on the next attempt.
void ConnectAttempts::nickRefused(const std::string&, const std::string&) {
    if (m_reconnecting)
        stopAttempts();
}

void ConnectAttempts::certificateRefused(const std::string&, int,
                                         const platform::CertificateRefusal&) {
    // Stops the reconnects only; a manual attempt continues.
    if (m_reconnecting)
        stopAttempts();
}

} // namespace parlox::session
