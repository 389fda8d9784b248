#pragma once

#include "platform/MessageBoxes.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "protocol/StatusWindow.h"
#include "settings/ConnectButton.h"
#include "settings/ConnectDialogView.h"
#include "settings/PortField.h"
#include "settings/RetryCounters.h"
#include "settings/ServerList.h"
#include "state/ProgramState.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace parlox::settings {

// Values given for one run (on the command line) in place of the stored ones. They are not
// written to the settings.
struct RunValues {
    std::string serverHost; // empty: none
    int serverPort = 0;
    std::string nick; // empty: none
};

// The connect dialog ("Dialog", its "General" page): the user's nick, password, server, real
// name, e-mail and channels. Connect checks them, stores them, works out host and port from the
// server list and opens the connection through the status window. While the toolbar's connect
// button is pressed, the retry timer starts a new attempt every 2000 ms, stepping through the
// ports, until the status window reports the connection; every seventh attempt without one the
// user is asked whether to pick another server.
//
// No message box piles up on another: while one that Connect or the timer opened is open, the
// timer's ticks make no attempt.
class ConnectDialog {
public:
    static constexpr int RetryInterval = 2000;    // ms
    static constexpr int ButtonRetryInterval = 5; // ms, the first tick after the button's click
    static constexpr int AttemptsBeforeQuestion = 7;
    static constexpr int Width = 4980; // twips
    static constexpr int CollapsedHeight = 3300;
    static constexpr int ExpandedHeight = 6510;
    // The nick of a run that names its server but no nick, when none is stored.
    static constexpr const char* RunNick = "guest";

    struct Services {
        ConnectDialogView& view;
        ConnectButton& button;
        platform::TimerFactory& timers;
        platform::SettingsStore& settings;
        platform::MessageBoxes& boxes;
        protocol::StatusWindow& status;
        state::ProgramState& state;
        std::string loginName; // the user's login, for the USER line and a run's e-mail
    };

    explicit ConnectDialog(Services services);

    // The dialog's load: collapsed, the server box filled from the list, the boxes from the
    // connection settings (the stored server only when the list has it), then the run's values.
    void load(ServerList servers, const RunValues& run = {});

    // "Connect" (and every attempt of the retry timer). Returns whether an attempt was started.
    bool connect();
    // The retry timer's tick.
    void tick();
    // "Cancel": hides the dialog; nothing is stored.
    void cancel() { hide(); }
    // The down arrow and the up arrow.
    void expand();
    void collapse();

    void show() { m_view.show(false); }
    // Returns once the user has left the dialog.
    void showModal() { m_view.show(true); }
    void hide() { m_view.hide(); }

    // Starts the attempts without the dialog (connect at start-up): the button pressed, the
    // first attempt `firstInterval` ms later.
    void startRetries(int firstInterval = RetryInterval);
    // The toolbar's connect button was clicked; it has already flipped. Pressed: the next
    // attempt comes at once (within 5 ms). Released: connected, the user disconnects;
    // attempting, the attempts stop.
    void connectButtonClicked();
    // The status window has the connection: no further attempts, the button shows it.
    void connectionMade();

    const ServerList& servers() const { return m_servers; }
    // The boxes, the live values other windows read.
    const ConnectDialogView& boxes() const { return m_view; }
    RetryCounters& counters() { return m_counters; }
    platform::Timer& retryTimer() { return *m_timer; }

private:
    // Where the server box text leads: the run's server, or the list's lookup.
    ServerList::Target lookup(const std::string& boxText) const;
    // The port of the next attempt at `ports`, and the blue line that announces it.
    int nextPort(const PortField& ports, const std::string& host, std::string& line);
    // Shows a message; no attempt is made while it is open.
    void tell(const std::string& text);
    // No further attempts: the timer off and the button released.
    void stopAttempts();
    // Writes a connection setting unless the box still holds a value given for this run only.
    void store(const char* key, const std::string& text);

    ConnectDialogView& m_view;
    ConnectButton& m_button;
    platform::SettingsStore& m_settings;
    platform::MessageBoxes& m_boxes;
    protocol::StatusWindow& m_status;
    state::ProgramState& m_state;
    std::string m_loginName;
    std::unique_ptr<platform::Timer> m_timer;
    ServerList m_servers;
    RetryCounters m_counters;
    // The run's server: its box text, host and port.
    struct RunServer {
        std::string boxText;
        std::string host;
        int port = 0;
    };
    std::optional<RunServer> m_runServer;
    std::map<std::string, std::string> m_runOnly; // setting key -> the run's value
    int m_openBoxes = 0;
    bool m_questionOpen = false;
    // Lets an answer that comes after the dialog has gone do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace parlox::settings
