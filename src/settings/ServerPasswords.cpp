#include "settings/ServerPasswords.h"

#include "platform/AsciiCase.h"
#include "platform/Rgb.h"
#include "settings/ConnectTexts.h"
#include "settings/SettingsKeys.h"

namespace parlox::settings {

using Box = ConnectDialogView::Box;

ServerPasswords::ServerPasswords(Services services)
    : m_view(services.view), m_settings(services.settings), m_secrets(services.secrets),
      m_statusView(services.statusView) {}

std::string ServerPasswords::keyOf(const std::string& server) {
    std::string key = KeyPrefix;
    for (char c : server)
        key += platform::asciiLower(c);
    return key;
}

void ServerPasswords::moveFromSettings() {
    const std::string left = m_settings.read(keys::Connection, keys::ServerPass, "");
    const std::string server = m_settings.read(keys::Connection, keys::Server, "");
    if (left.empty() || server.empty())
        return;
    // Written to the store, it leaves the settings whatever the store answers: a store that
    // cannot keep it is told about, and the password lasts for the run.
    write(keyOf(server), left,
          [this] { m_settings.write(keys::Connection, keys::ServerPass, ""); });
}

void ServerPasswords::serverShown(const std::string& server) {
    const std::string key = server.empty() ? std::string() : keyOf(server);
    if (key == m_shownKey)
        return;
    m_shownKey = key;
    if (auto known = m_known.find(key); known != m_known.end()) {
        fill(known->second);
        return;
    }
    fill("");
    if (key.empty() || !m_reading.insert(key).second)
        return;
    std::weak_ptr<bool> alive = m_alive;
    m_secrets.read(key, [this, alive, key](const platform::SecretAnswer& answer) {
        if (alive.expired())
            return;
        m_reading.erase(key);
        // A password given to the store after this read was asked for is newer than its answer.
        // A store that cannot be read is told about when a password has to be kept in it.
        if (answer.ok && !m_known.contains(key))
            m_known[key] = answer.secret.value_or("");
        if (auto known = m_known.find(key); known != m_known.end() && key == m_shownKey)
            fill(known->second);
        if (m_readAnswered)
            m_readAnswered();
    });
}

bool ServerPasswords::reading(const std::string& server) const {
    return m_reading.contains(keyOf(server)) && m_view.text(Box::ServerPassword).empty();
}

void ServerPasswords::store(const std::string& server, const std::string& password) {
    if (server.empty())
        return;
    const std::string key = keyOf(server);
    // A Connect's box now holds the server's own password (another server shown replaces it);
    // a new server's password goes into the box when that server is shown already.
    if (key == m_shownKey) {
        if (m_view.text(Box::ServerPassword) == password)
            m_filled = password;
        else
            fill(password);
    }
    // Every tick of the retry timer connects again: the store hears of a password once.
    if (auto known = m_known.find(key); known != m_known.end() && known->second == password)
        return;
    if (!password.empty()) {
        write(key, password);
        return;
    }
    // An empty box while the server's password is being read is not the user's word.
    if (m_reading.contains(key))
        return;
    m_known[key] = password;
    // A removal that fails leaves nothing of this run to remember: nothing is said.
    m_secrets.remove(key, {});
}

void ServerPasswords::fill(const std::string& password) {
    if (m_view.text(Box::ServerPassword) != m_filled)
        return;
    m_view.setText(Box::ServerPassword, password);
    m_filled = password;
}

void ServerPasswords::write(const std::string& key, const std::string& password,
                            std::function<void()> answered) {
    m_known[key] = password;
    platform::writeSecret(
        m_secrets, key, password, m_alive,
        [this](const std::string& reason) { tellNotRemembered(reason); }, std::move(answered));
}

void ServerPasswords::tellNotRemembered(const std::string& reason) {
    if (m_toldNotRemembered)
        return;
    m_toldNotRemembered = true;
    m_statusView.insertText(
        texts::passwordNotRemembered(texts::ServerPasswordNotRemembered, reason),
        platform::TextStyle::in(platform::colors::Red));
}

} // namespace parlox::settings
