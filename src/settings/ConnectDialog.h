#pragma once

#include "platform/MessageBoxes.h"
#include "platform/RichTextView.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "settings/ConnectButton.h"
#include "settings/ConnectDialogView.h"
#include "settings/ConnectionControl.h"
#include "settings/PortField.h"
#include "settings/RetryCounters.h"
#include "settings/ServerList.h"
#include "state/ProgramState.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace parlox::settings {

class SettingsReader;

// Values given for one run (on the command line) in place of the stored ones. They are not
// written to the settings.
struct RunValues {
    std::string serverHost; // empty: none
    int serverPort = 0;
    std::string nick;             // empty: none
    bool serverEncrypted = false; // the port was given with "+": TLS
};

// The connect dialog ("Dialog", its "General" page): the user's nick, password, server, real
// name, e-mail and channels. Connect checks them, stores them, works out host and port from the
// server list and opens the connection through the connection control. While the toolbar's connect
// button is pressed, the retry timer starts a new attempt every 2000 ms, stepping through the
// ports, until the status window reports the connection; every seventh attempt without one the
// user is asked whether to pick another server.
//
// No message box piles up on another: while one that Connect or the timer opened is open, the
// timer's ticks make no attempt.
//
// The nick password is kept in the secret store (the desktop keyring), never in the settings:
// Connect stores the password box's text there (an empty box removes it) and the load reads it
// back into the box. When the store cannot keep it, the password lasts for the run and the
// status window says so once.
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
    // The secret store's key of the password box. One password for the box, as the box is one:
    // it is not filed by nick.
    static constexpr const char* PasswordKey = "nick password";

    struct Services {
        ConnectDialogView& view;
        ConnectButton& button;
        platform::TimerFactory& timers;
        platform::SettingsStore& settings;
        platform::SecretStore& secrets;
        platform::MessageBoxes& boxes;
        ConnectionControl& connection;
        platform::RichTextView& statusView; // where the attempts and the password's fate are told
        state::ProgramState& state;
        std::string loginName; // the user's login, for the USER line and a run's e-mail
    };

    explicit ConnectDialog(Services services);

    // The dialog's load: collapsed, the server box filled from the list, the boxes from the
    // connection settings (the stored server only when the list has it), then the run's values.
    // The password comes from the secret store once it answers, unless the user has typed one
    // meanwhile. A password an older version left in the settings is moved to the store.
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
    // Asks the secret store for the password, or moves one left in the settings there.
    void loadPassword(const SettingsReader& reader);
    // Puts the stored password into the box, unless the user has typed one meanwhile.
    void restorePassword(const platform::SecretAnswer& answer);
    // Gives the store the password of a Connect, when it differs from what the store was last
    // given or said it holds.
    void storePassword(const std::string& password);
    // Writes `password` to the store; `answered` runs once the store has answered.
    void writePassword(const std::string& password, std::function<void()> answered = {});
    // Says once in the status window that the password will not be remembered, and why.
    void tellNotRemembered(const std::string& reason);

    ConnectDialogView& m_view;
    ConnectButton& m_button;
    platform::SettingsStore& m_settings;
    platform::SecretStore& m_secrets;
    platform::MessageBoxes& m_boxes;
    ConnectionControl& m_connection;
    platform::RichTextView& m_statusView;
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
        bool encrypted = false;
    };
    std::optional<RunServer> m_runServer;
    std::map<std::string, std::string> m_runOnly; // setting key -> the run's value
    // The password the store was last given or said it holds; none until it has answered the
    // load's read (or been given one).
    std::optional<std::string> m_passwordInStore;
    bool m_passwordReadPending = false;
    bool m_toldNotRemembered = false;
    int m_openBoxes = 0;
    bool m_questionOpen = false;
    // Lets an answer that comes after the dialog has gone do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace parlox::settings
