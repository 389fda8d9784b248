#include "session/ConnectAttempts.h"

#include "platform/Rgb.h"
#include "settings/ConnectTexts.h"

namespace parlox::session {

namespace texts = settings::texts;
using settings::PortField;

ConnectAttempts::ConnectAttempts(Services services)
    : m_dialog(services.dialog), m_button(services.button), m_boxes(services.boxes),
      m_connection(services.connection), m_statusView(services.statusView),
      m_timer(services.timers.create()) {
    m_timer->setInterval(RetryInterval);
    m_timer->setEnabled(false);
    m_timer->setOnTick([this] { tick(); });
    m_dialog.setOnConnect([this] { return connect(); });
}

ConnectAttempts::~ConnectAttempts() {
    m_dialog.setOnConnect({});
}

void ConnectAttempts::stopAttempts() {
    m_timer->setEnabled(false);
    m_button.setPressed(false);
}

bool ConnectAttempts::connect() {
    ++m_checking;
    const settings::CheckedConnect checked = m_dialog.submit();
    --m_checking;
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

int ConnectAttempts::nextPort(const PortField& ports, const std::string& host, std::string& line) {
    int port = ports.low;
    line = texts::Trying;
    switch (ports.kind) {
    case PortField::Kind::Range: {
        int& index = m_counters.rangeIndex;
        if (++index > ports.count() || index < 1)
            index = 1;
        port = ports.low + index - 1;
        line = texts::TryingRange;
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
    line += texts::OnPort;
    line += std::to_string(port);
    if (ports.encrypted)
        line += texts::Encrypted;
    line += texts::LineEnd;
    return port;
}

void ConnectAttempts::tick() {
    if (m_checking > 0 || m_questionOpen || !m_button.pressed())
        return;
    m_timer->setInterval(RetryInterval);
    connect();
    if (++m_counters.attempts < AttemptsBeforeQuestion)
        return;
    m_counters.attempts = 0;
    if (m_connection.connected())
        return;
    m_connection.abandonAttempt();
    m_questionOpen = true;
    std::weak_ptr<bool> alive = m_alive;
    m_boxes.askLater(texts::ProblemConnecting, texts::ProblemConnectingTitle,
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
        m_connection.disconnect();
        stopAttempts();
    } else if (m_button.pressed()) {
        startRetries(ButtonRetryInterval);
    } else {
        // Released while trying: the attempt in progress is given up with the rest.
        stopAttempts();
        m_connection.abandonAttempt();
    }
}

void ConnectAttempts::connectionMade() {
    m_timer->setEnabled(false);
    m_button.setPressed(true);
}

} // namespace parlox::session
