#pragma once

#include "platform/MessageBoxes.h"
#include "platform/RichTextView.h"
#include "platform/Timer.h"
#include "session/ReconnectDelays.h"
#include "session/RetryCounters.h"
#include "session/ServerConnection.h"
#include "settings/ConnectButton.h"
#include "settings/ConnectDialog.h"
#include "settings/PortField.h"

#include <memory>
#include <string>

namespace parlox::session {

// The attempts to connect: each takes the connect dialog's checked values, steps to the next
// port of the server's port field (or of the default ports), says in blue in the status view
// which host and port it tries, and opens the server connection there. While the toolbar's
// connect button is pressed, the retry timer makes a new attempt every 2000 ms until the status
// window reports the connection; every seventh attempt without one the user is asked whether to
// pick another server.
//
// No message box piles up on another: while the checks of an attempt show one, or the question
// is open, the timer's ticks make no attempt.
//
// A registered connection lost without the user asking (the server closed it, it broke, it went
// silent) is made again to the same server and port, after the waits of ReconnectDelays, each
// told in the status view, until one registers; the connect button stays pressed meanwhile and
// releasing it stops them. A connection the user ended, or one the user said QUIT on, is not.
class ConnectAttempts : private ConnectionListener {
public:
    static constexpr int RetryInterval = 2000;    // ms
    static constexpr int ButtonRetryInterval = 5; // ms, the first tick after the button's click
    static constexpr int AttemptsBeforeQuestion = 7;

    struct Services {
        settings::ConnectDialog& dialog;
        settings::ConnectButton& button;
        platform::TimerFactory& timers;
        platform::MessageBoxes& boxes; // the question after every seventh attempt
        ServerConnection& connection;
        platform::RichTextView& statusView; // where each attempt is announced
        // Whether to reconnect, the quit message and the server the dialog names.
        const state::ConnectionInfo& info;
    };

    // Becomes what the dialog's Connect button makes an attempt with, until it goes.
    explicit ConnectAttempts(Services services);
    ~ConnectAttempts();
    ConnectAttempts(const ConnectAttempts&) = delete;
    ConnectAttempts& operator=(const ConnectAttempts&) = delete;

    // An attempt with the dialog's values (every tick of the retry timer). Returns whether one
    // was started.
    bool connect();
    // The dialog's Connect: while connected, the user is first asked whether to leave the
    // server for the dialog's; a yes ends the connection as the user's disconnect does.
    bool connectFromDialog();
    // The retry timer's tick.
    void tick();
    // Starts the attempts without the dialog (connect at start-up): the button pressed, the
    // first attempt `firstInterval` ms later.
    void startRetries(int firstInterval = RetryInterval);
    // The same, with the first attempt made now rather than on the timer's first tick (a
    // server named on the command line: the connection is under way before the windows are
    // first painted).
    void startRetriesNow();
    // The toolbar's connect button was clicked; it has already flipped. Pressed: the next
    // attempt comes at once (within 5 ms). Released: connected, the user disconnects;
    // attempting, the attempts stop.
    void connectButtonClicked();
    // The status window has the connection: no further attempts, the button shows it.
    void connectionMade();

    // Waiting to reconnect, or reconnecting, after a connection was lost.
    bool reconnecting() const { return m_reconnecting; }

    RetryCounters& counters() { return m_counters; }
    platform::Timer& retryTimer() { return *m_timer; }

private:
    // The port of the next attempt at `ports`, and the blue line that announces it.
    int nextPort(const settings::PortField& ports, const std::string& host, std::string& line);
    // No further attempts: the timer off and the button released.
    void stopAttempts();
    // The next reconnect, after the next of the waits.
    void scheduleReconnect();
    void reconnect();

    // What the connection reports.
    void connectionClosed(const std::string& reason) override;
    void connectionEnded() override;
    void registrationTimedOut() override;
    void attemptFailed(const std::string& host, int port, const std::string& reason) override;
    void nickRefused(const std::string& nick, const std::string& problem) override;
    void certificateRefused(const std::string& host, int port,
                            const platform::CertificateRefusal& refusal) override;

    settings::ConnectDialog& m_dialog;
    settings::ConnectButton& m_button;
    platform::MessageBoxes& m_boxes;
    ServerConnection& m_connection;
    platform::RichTextView& m_statusView;
    const state::ConnectionInfo& m_info;
    std::unique_ptr<platform::Timer> m_timer;
    ReconnectDelays m_delays;
    bool m_reconnecting = false;
    bool m_giving = false; // giving up an attempt ourselves: its failure is no reason to wait
    RetryCounters m_counters;
    int m_checking = 0; // the dialog's checks are under way, their message box maybe open
    bool m_questionOpen = false;
    // Lets an answer that comes after the attempts have gone do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace parlox::session
