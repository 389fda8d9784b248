#pragma once

#include "platform/MessageBoxes.h"
#include "platform/RichTextView.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "settings/ConnectDialogView.h"
#include "settings/ConnectValues.h"
#include "settings/ServerList.h"
#include "settings/ServerPasswords.h"
#include "state/ProgramState.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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
// name, e-mail and channels. A Connect checks them, telling the user what is wrong, stores them
// and works out host and ports from the server list; the connect attempts (in the session) take
// the values from there and open the connection. The dialog itself never touches the connection:
// its Connect button asks the attempts, through the handler they set, to make one.
//
// The nick password is kept in the secret store (the desktop keyring), never in the settings:
// Connect stores the password box's text there (an empty box removes it) and the load reads it
// back into the box. When the store cannot keep it, the password lasts for the run and the
// status window says so once.
//
// The server password box holds the password of the server the server box shows, kept in the
// secret store per server (settings/ServerPasswords); a Connect makes it the password of the
// registration's PASS line, and stores it for that server (an empty box removes it). A Connect
// made while the server's password is still being read waits for the answer, so that the
// registration does not go without it.
class ConnectDialog {
public:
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
        platform::SettingsStore& settings;
        platform::SecretStore& secrets;
        platform::MessageBoxes& boxes;
        platform::RichTextView& statusView; // where the password's fate is told
        state::ProgramState& state;
        std::string loginName; // the user's login, for the USER line and a run's e-mail
        // This machine's host name, as the connection's socket gives it, for a run's e-mail.
        std::function<std::string()> localHostName;
    };

    explicit ConnectDialog(Services services);

    // The dialog's load: collapsed, the server box filled from the list, the boxes from the
    // connection settings (the stored server only when the list has it), then the run's values.
    // The password comes from the secret store once it answers, unless the user has typed one
    // meanwhile. A password an older version left in the settings is moved to the store.
    void load(ServerList servers, const RunValues& run = {});

    // What makes an attempt, set by the connect attempts; returns whether one was started.
    void setOnConnect(std::function<bool()> onConnect) { m_onConnect = std::move(onConnect); }
    // "Connect": an attempt through the handler set. Returns whether one was started; not yet
    // while the keyring is still being asked for the server's password (the attempt is made
    // when it answers).
    bool connect() { return m_onConnect && m_onConnect(); }
    // The checks of a Connect, each failing one told in a message box. Passed, the boxes are
    // stored (the channel box with a "#" in front), the program's connection values set, the
    // password given to the secret store and the dialog hidden; the values of the attempt
    // come back.
    CheckedConnect submit();
    // "Cancel": hides the dialog; nothing is stored.
    void cancel() { hide(); }
    // The down arrow and the up arrow.
    void expand();
    void collapse();

    void show() { m_view.show(false); }
    // Returns once the user has left the dialog.
    void showModal() { m_view.show(true); }
    void hide() { m_view.hide(); }

    // The user changed the server box (typed in it or picked a server): the server password
    // box gets that server's password.
    void serverBoxChanged();

    const ServerList& servers() const { return m_servers; }
    // Takes a new server list (a server was added): the server box offers its names, and the
    // run's server, and shows `shown`, or the text it had.
    void setServers(ServerList servers, std::string shown = {});
    // "Add new server" added `name`: the list as `setServers` takes it, with the new server
    // shown and `password` stored as its server password (an empty one removes any).
    void serverAdded(ServerList servers, const std::string& name, const std::string& password);
    // The boxes, the live values other windows read.
    const ConnectDialogView& boxes() const { return m_view; }

private:
    // The server box's names: the list's, then the run's server.
    std::vector<std::string> serverItems() const;
    // Where the server box text leads: the run's server, or the list's lookup.
    ServerList::Target lookup(const std::string& boxText) const;
    // A failed check: the message, and no values.
    CheckedConnect refuse(const std::string& text, bool stopsAttempts);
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
    platform::SettingsStore& m_settings;
    platform::SecretStore& m_secrets;
    platform::MessageBoxes& m_boxes;
    platform::RichTextView& m_statusView;
    state::ProgramState& m_state;
    std::string m_loginName;
    std::function<std::string()> m_localHostName;
    std::function<bool()> m_onConnect;
    ServerList m_servers;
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
    ServerPasswords m_serverPasswords;
    // A Connect waits for the server password being read; the store's answer makes it.
    bool m_connectWaiting = false;
    // Lets an answer that comes after the dialog has gone do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace parlox::settings
