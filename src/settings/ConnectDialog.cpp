#include "settings/ConnectDialog.h"

#include "irc/NickRules.h"
#include "platform/AsciiCase.h"
#include "platform/Rgb.h"
#include "settings/ConnectTexts.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsReader.h"

#include <initializer_list>
#include <utility>

namespace parlox::settings {

namespace {

using Box = ConnectDialogView::Box;

// How the server box shows a server given as host and port ("+" before an encrypted port).
std::string hostAndPort(const std::string& host, int port, bool encrypted) {
    std::string text = host.find(':') == std::string::npos ? host : "[" + host + "]";
    text += encrypted ? ":+" : ":";
    text += std::to_string(port);
    return text;
}

} // namespace

ConnectDialog::ConnectDialog(Services services)
    : m_view(services.view), m_settings(services.settings), m_secrets(services.secrets),
      m_boxes(services.boxes), m_statusView(services.statusView), m_state(services.state),
      m_loginName(std::move(services.loginName)),
      m_localHostName(std::move(services.localHostName)),
      m_serverPasswords({m_view, m_settings, m_secrets, m_statusView}) {
    m_view.setText(Box::Channel, texts::InitialChannel);
    m_serverPasswords.setOnReadAnswered([this] {
        if (std::exchange(m_connectWaiting, false))
            connect();
    });
}

void ConnectDialog::load(ServerList servers, const RunValues& run) {
    // The other pages' check boxes are set by OptionPages::load, before this.
    collapse();
    if (!run.serverHost.empty())
        m_runServer = RunServer{hostAndPort(run.serverHost, run.serverPort, run.serverEncrypted),
                                run.serverHost, run.serverPort, run.serverEncrypted};
    m_servers = std::move(servers);
    const std::vector<std::string> items = serverItems();
    m_view.setServerItems(items);

    // The stored server is shown only when the list offers it.
    const SettingsReader reader(m_settings);
    const std::string server =
        reader.text(keys::Connection, keys::Server, m_view.text(Box::Server));
    for (const std::string& item : items)
        if (platform::equalsIgnoringAsciiCase(item, server)) {
            m_view.setText(Box::Server, item);
            break;
        }
    const std::initializer_list<std::pair<Box, const char*>> stored{
        {Box::Channel, keys::Channel},
        {Box::Email, keys::Email},
        {Box::Nick, keys::Nick},
        {Box::RealName, keys::RealName}};
    for (auto [box, key] : stored)
        m_view.setText(box, reader.text(keys::Connection, key, m_view.text(box)));
    loadPassword(reader);
    m_serverPasswords.moveFromSettings();

    auto runValue = [this](Box box, const char* key, const std::string& value) {
        m_view.setText(box, value);
        m_runOnly[key] = value;
    };
    if (!run.nick.empty())
        runValue(Box::Nick, keys::Nick, run.nick);
    if (m_runServer) {
        runValue(Box::Server, keys::Server, m_runServer->boxText);
        // A run that names its server connects without asking: what the boxes lack is made up
        // for the run.
        if (m_view.text(Box::Nick).empty())
            runValue(Box::Nick, keys::Nick, RunNick);
        if (m_view.text(Box::RealName).empty())
            runValue(Box::RealName, keys::RealName, m_view.text(Box::Nick));
        if (m_view.text(Box::Email).empty())
            runValue(Box::Email, keys::Email,
                     (m_loginName.empty() ? m_view.text(Box::Nick) : m_loginName) + "@" +
                         m_localHostName());
    }
    serverBoxChanged();
}

void ConnectDialog::serverBoxChanged() {
    m_serverPasswords.serverShown(m_view.text(Box::Server));
}

void ConnectDialog::expand() {
    m_view.setHeight(ExpandedHeight);
    m_view.setLowerPartShown(true);
    m_view.setDownArrowShown(false);
}

void ConnectDialog::collapse() {
    m_view.setHeight(CollapsedHeight);
    m_view.setLowerPartShown(false);
    m_view.setDownArrowShown(true);
}

CheckedConnect ConnectDialog::refuse(const std::string& text, bool stopsAttempts) {
    m_boxes.inform(text);
    return {std::nullopt, stopsAttempts};
}

std::vector<std::string> ConnectDialog::serverItems() const {
    std::vector<std::string> items = m_servers.boxNames();
    if (m_runServer)
        items.push_back(m_runServer->boxText);
    return items;
}

void ConnectDialog::setServers(ServerList servers, std::string shown) {
    m_servers = std::move(servers);
    if (shown.empty())
        shown = m_view.text(Box::Server);
    m_view.setServerItems(serverItems());
    m_view.setText(Box::Server, shown);
    serverBoxChanged();
}

void ConnectDialog::serverAdded(ServerList servers, const std::string& name,
                                const std::string& password) {
    m_serverPasswords.store(name, password);
    setServers(std::move(servers), name);
}

ServerList::Target ConnectDialog::lookup(const std::string& boxText) const {
    if (m_runServer && platform::equalsIgnoringAsciiCase(boxText, m_runServer->boxText))
        return {m_runServer->host,
                (m_runServer->encrypted ? "+" : "") + std::to_string(m_runServer->port)};
    return m_servers.lookup(boxText);
}

void ConnectDialog::store(const char* key, const std::string& text) {
    if (auto found = m_runOnly.find(key); found != m_runOnly.end() && found->second == text)
        return;
    m_settings.write(keys::Connection, key, text);
}

CheckedConnect ConnectDialog::submit() {
    const std::string nick = m_view.text(Box::Nick);
    if (nick.empty())
        return refuse(texts::EnterNick, false);
    // A nick IRC cannot carry is as good as none; the message says what is wrong with it.
    if (std::string problem = irc::nickProblem(nick); !problem.empty()) {
        std::string text = texts::EnterNick;
        text += "\n\n";
        text += problem;
        return refuse(text, false);
    }
    const std::string server = m_view.text(Box::Server);
    if (server.empty())
        return refuse(texts::ChooseServer, true);
    const std::string realName = m_view.text(Box::RealName);
    if (realName.empty())
        return refuse(texts::EnterRealName, true);
    const std::string email = m_view.text(Box::Email);
    if (email.empty())
        return refuse(texts::EnterEmail, true);
    // A port field that names no port cannot be tried: the user is told once, and nothing is
    // stored.
    const ServerList::Target target = lookup(server);
    const std::optional<PortField> ports = PortField::parse(target.ports);
    if (!ports) {
        std::string text = texts::BadPortsBefore;
        text += *target.ports;
        text += texts::BadPortsMiddle;
        text += server;
        text += texts::BadPortsAfter;
        return refuse(text, true);
    }

    // The registration sends the server's password: a Connect waits until the store has told
    // it, and is made when it answers.
    if (m_serverPasswords.reading(server)) {
        m_connectWaiting = true;
        hide();
        return {std::nullopt, false};
    }

    std::string channel = m_view.text(Box::Channel);
    if (!channel.starts_with('#')) {
        std::string hashed = "#"; // appended: GCC 12 warns falsely on inserting at the front
        hashed += channel;
        channel = std::move(hashed);
        m_view.setText(Box::Channel, channel);
    }
    const std::string password = m_view.text(Box::Password);
    state::ConnectionInfo& info = m_state.connection;
    info.channel = channel;
    info.email = email;
    info.nick = nick;
    info.pass = password;
    info.realname = realName;
    info.server = server;
    info.serverPass = m_view.text(Box::ServerPassword);
    store(keys::Server, server);
    store(keys::Channel, channel);
    store(keys::Email, email);
    store(keys::Nick, nick);
    store(keys::RealName, realName);
    storePassword(password);
    m_serverPasswords.store(server, info.serverPass);

    hide();
    return {ConnectValues{target.host, *ports, nick, realName, m_loginName, server}, false};
}

void ConnectDialog::loadPassword(const SettingsReader& reader) {
    std::weak_ptr<bool> alive = m_alive;
    // An older version kept the password in the settings. It moves to the store and leaves the
    // settings once the store has answered; when the store could not take it, the user is told
    // that it lasts for this run only, as any password the store cannot keep.
    const std::string left = reader.text(keys::Connection, keys::Pass, "");
    if (!left.empty()) {
        if (m_view.text(Box::Password).empty())
            m_view.setText(Box::Password, left);
        writePassword(left, [this, alive] {
            if (!alive.expired())
                m_settings.write(keys::Connection, keys::Pass, "");
        });
        return;
    }
    m_passwordReadPending = true;
    m_secrets.read(PasswordKey, [this, alive](const platform::SecretAnswer& answer) {
        if (!alive.expired())
            restorePassword(answer);
    });
}

void ConnectDialog::restorePassword(const platform::SecretAnswer& answer) {
    m_passwordReadPending = false;
    // A store that cannot be read is told about when a password has to be kept in it.
    if (!answer.ok)
        return;
    const std::string stored = answer.secret.value_or("");
    if (!m_passwordInStore)
        m_passwordInStore = stored;
    if (stored.empty() || !m_view.text(Box::Password).empty())
        return;
    m_view.setText(Box::Password, stored);
    // A Connect made before the store answered had no password; it identifies with this one.
    if (m_state.connection.pass.empty())
        m_state.connection.pass = stored;
}

void ConnectDialog::storePassword(const std::string& password) {
    // Every tick of the retry timer connects again: the store hears of a password once.
    if (m_passwordInStore == password)
        return;
    if (password.empty()) {
        // An empty box while the load's read is unanswered is not the user's word: the stored
        // password has not even been shown yet.
        if (m_passwordReadPending)
            return;
        m_passwordInStore = password;
        // A removal that fails leaves nothing of this run to remember: nothing is said.
        m_secrets.remove(PasswordKey, {});
        return;
    }
    writePassword(password);
}

void ConnectDialog::writePassword(const std::string& password, std::function<void()> answered) {
    m_passwordInStore = password;
    platform::writeSecret(
        m_secrets, PasswordKey, password, m_alive,
        [this](const std::string& reason) { tellNotRemembered(reason); }, std::move(answered));
}

void ConnectDialog::tellNotRemembered(const std::string& reason) {
    if (m_toldNotRemembered)
        return;
    m_toldNotRemembered = true;
    m_statusView.insertText(texts::passwordNotRemembered(texts::PasswordNotRemembered, reason),
                            platform::TextStyle::in(platform::colors::Red));
}

} // namespace parlox::settings
