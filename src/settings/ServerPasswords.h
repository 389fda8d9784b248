#pragma once

#include "platform/RichTextView.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "settings/ConnectDialogView.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace parlox::settings {

// The connect dialog's "Server password" box and the keyring behind it: one password per
// server, kept in the secret store under "server password " + the server box's text in lower
// case ("server password libera: random server", "server password irc.example.net:6697").
// Entries are named by what the user picks, not by where they lead, so an entry keeps its
// password when its host or ports are edited in servers.ini, and two entries of one bouncer at
// the same host and port keep a password each. The box text is lowered because the server list
// matches names in any case.
//
// The box shows the password of the server the server box shows: when the server changes, a
// password the dialog put there gives way to the new server's (read from the store, or known
// from earlier in the run); one the user typed stays. When the store cannot keep a password it
// lasts for the run, and the status window says so once.
class ServerPasswords {
public:
    static constexpr const char* KeyPrefix = "server password ";

    struct Services {
        ConnectDialogView& view;
        platform::SettingsStore& settings;
        platform::SecretStore& secrets;
        platform::RichTextView& statusView;
    };

    explicit ServerPasswords(Services services);

    // The secret store's key of the server a server box text names.
    static std::string keyOf(const std::string& server);

    // A server password an older version kept in the settings (one for every server) moves to
    // the store for the stored server and leaves the settings once the store has answered. With
    // no stored server it stays where it is.
    void moveFromSettings();
    // What runs each time the store has answered a read (a Connect may have waited for it).
    void setOnReadAnswered(std::function<void()> answered) { m_readAnswered = std::move(answered); }
    // The server box shows `server`: the box gets its password, from the store when the run
    // does not know it yet.
    void serverShown(const std::string& server);
    // Whether a Connect to `server` has to wait: its password is still being read and the box
    // is empty, so the registration would go without it.
    bool reading(const std::string& server) const;
    // Gives the store `password` as the password of `server` (an empty one removes it), unless
    // the store already holds it. A Connect passes the box; "Add new server" the new server's.
    void store(const std::string& server, const std::string& password);

private:
    // Puts the password of the shown server into the box, unless the user typed the box's text.
    void fill(const std::string& password);
    void write(const std::string& key, const std::string& password,
               std::function<void()> answered = {});
    void tellNotRemembered(const std::string& reason);

    ConnectDialogView& m_view;
    platform::SettingsStore& m_settings;
    platform::SecretStore& m_secrets;
    platform::RichTextView& m_statusView;
    std::string m_shownKey;
    // What the dialog last put into the box; any other text there is the user's.
    std::string m_filled;
    // Key -> what the store holds or was last given (or keeps for the run when it cannot).
    std::map<std::string, std::string> m_known;
    std::set<std::string> m_reading; // keys with a read unanswered
    std::function<void()> m_readAnswered;
    bool m_toldNotRemembered = false;
    // Lets an answer that comes after the dialog has gone do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace parlox::settings
