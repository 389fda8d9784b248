#pragma once

#include "irc/CapabilityNegotiation.h"
#include "irc/ChannelKeys.h"
#include "irc/ConnectRequest.h"
#include "irc/LineFramer.h"
#include "platform/Socket.h"
#include "platform/Timer.h"
#include "session/ConnectionListener.h"
#include "session/LineQueue.h"
#include "session/QuietLinkCheck.h"
#include "state/ConnectionInfo.h"
#include "transfer/DccServerLink.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlox::session {

// The one connection to the IRC server: the socket, the attempt in progress, the framing of
// what arrives into lines, the registration (with the login before joining) and its timeout,
// and sending. It is no window: it reports what happens to its listeners, which show it.
//
// Lines are handled in order, for at most LineQueue::Budget in one turn of the event loop; the
// rest wait for the next turn. A close by the server is told after the lines it sent before it.
// Lines still waiting when the connection is replaced or ended from this side (connectTo,
// disconnect, the timeouts) are dropped, as a partial line is.
class ServerConnection : public transfer::DccServerLink {
public:
    // A server that accepted the connection but has not completed the registration after this
    // long is given up on.
    static constexpr int RegistrationTimeout = 60'000;
    // The fingerprints of the certificates the user trusts for an encrypted server.
    using TrustedCertificates =
        std::function<std::vector<std::string>(const std::string& host, int port)>;

    // `info` holds what the registration sends (the server and nick passwords, the login
    // before joining); it is read at each registration.
    ServerConnection(std::unique_ptr<platform::Socket> socket, platform::TimerFactory& timers,
                     const state::ConnectionInfo& info);
    ~ServerConnection() override;
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // Listeners hear of every event in the order they were added.
    void addListener(ConnectionListener& listener) { m_listeners.push_back(&listener); }
    void removeListener(ConnectionListener& listener);
    void setTrustedCertificates(TrustedCertificates trusted) {
        m_trustedCertificates = std::move(trusted);
    }

    // Sets `nicko` and `User` for the request and opens the connection. A nick IRC cannot
    // carry is refused (the listeners hear why), and nothing is opened; returns whether the
    // connection is being opened.
    bool connectAs(const irc::ConnectRequest& request);
    // Opens the connection (closing any earlier one first). An earlier attempt that has neither
    // connected nor failed yet is given up.
    // `encrypted`: over TLS, with the certificates trusted for the server.
    void connectTo(const std::string& host, int port, bool encrypted = false);
    // Gives up the attempt in progress, if any, and closes the socket unless it is connected.
    void abandonAttempt();
    // Opens the connection again to the server, port and nick of the last `connectAs`; returns
    // false when there was none.
    bool reconnect();
    // The user ends the connection: a connected one says QUIT, with the message when there is
    // one, before the socket closes.
    void disconnect(const std::string& quitMessage);

    // Sends text followed by CR LF when connected. CR, LF and NUL inside text are removed.
    // Returns whether it was sent. A QUIT marks the connection as ended by the user; a JOIN
    // with keys notes them.
    bool sendLine(std::string_view text);
    // Sends bytes exactly as given when connected.
    bool sendRaw(std::string_view bytes) override;
    bool connected() const override;
    // The open connection is encrypted (TLS).
    bool encrypted() const { return m_encrypted; }
    // The nick was logged in with its password (SASL) during this registration.
    bool loggedIn() const { return m_capabilities.loggedIn(); }
    // The host of the open connection, or of the last one.
    const std::string& host() const { return m_host; }
    // What the last `connectAs` asked for.
    const std::optional<irc::ConnectRequest>& lastRequest() const { return m_lastRequest; }
    // The user sent QUIT on this connection: its close was asked for.
    bool quitSent() const { return m_quitSent; }
    // The clock the time spent handling lines in one go is measured by; by default the steady
    // clock.
    void setClock(LineQueue::Clock clock) { m_lines.setClock(std::move(clock)); }
    // Lines received and waiting for a later turn of the event loop.
    std::size_t waitingLines() const { return m_lines.size(); }
    // Whether a server line is being handled now. Nothing may wait for the user then: no modal
    // box or question, or no further line (and no PING) is handled until it is answered.
    bool handlingLine() const { return m_lineDepth > 0; }
    // The keys of the channels joined on this connection and those before it.
    irc::ChannelKeys& channelKeys() { return m_channelKeys; }
    // This machine's host name, as the socket gives it.
    std::string localHostName() const { return m_socket->localHostName(); }
    std::string localIP() const override { return m_socket->localIP(); }

    // Sends the registration: PASS, NICK and USER, after the capability negotiation's opening.
    void Register();
    // The server has welcomed the user: the registration is complete.
    void registrationComplete();

    const std::string& nicko() const { return m_nicko; }
    void setNicko(std::string nick) { m_nicko = std::move(nick); }
    // The nick the last registration asked for: taken nicks are retried from it.
    const std::string& registrationNick() const { return m_registrationNick; }
    void setUser(std::string user) { m_user = std::move(user); }
    int smartnick() const { return m_smartnick; }
    void setSmartnick(int count) { m_smartnick = count; }
    // The welcome (001) of this registration has come.
    bool registered() const { return m_registered; }
    // The longest nick the server takes, as it said (NICKLEN) or as its refusals showed; 0 while
    // unknown. Every registration starts without one.
    std::size_t nickLimit() const { return m_nickLimit; }
    void setNickLimit(std::size_t limit) { m_nickLimit = limit; }

private:
    void onConnect();
    void onDataArrival();
    void onClose();
    void onError(const std::string& description);
    void onCertificateRefused(const platform::CertificateRefusal& refusal);
    void registrationTimedOut();
    // The link went silent and did not answer our PING: it counts as closed by the server.
    void linkTimedOut();
    void closed(const std::string& reason);
    // The waiting lines are all handled: a close by the server behind them is told now.
    void linesDrained();
    // The connection is replaced or ended from this side: what the server sent and is not
    // handled yet is dropped.
    void dropReceived();
    // Tells the listeners that the attempt in progress failed, and forgets it.
    void attemptFailed(const std::string& reason);
    void handleLine(const std::string& line);
    template <typename Event> void tell(Event event) {
        // A listener may add or remove listeners while it is told: each event goes to those
        // listening when it happened and still listening when their turn comes.
        const std::vector<ConnectionListener*> listeners = m_listeners;
        for (ConnectionListener* listener : listeners)
            if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
                event(*listener);
    }

    std::unique_ptr<platform::Socket> m_socket; // Win
    std::unique_ptr<platform::Timer> m_registrationTimer;
    QuietLinkCheck m_linkCheck;
    LineQueue m_lines; // framed, waiting to be handled
    const state::ConnectionInfo& m_info;
    std::vector<ConnectionListener*> m_listeners;
    TrustedCertificates m_trustedCertificates;
    irc::LineFramer m_framer;
    irc::CapabilityNegotiation m_capabilities;
    std::string m_nicko;
    std::string m_registrationNick;
    std::string m_user;
    int m_smartnick = 0;
    bool m_registered = false;
    std::size_t m_nickLimit = 0;
    // The connection being opened: set by connectTo until it connects or fails.
    struct Attempt {
        std::string host;
        int port = 0;
        bool encrypted = false;
    };
    std::optional<Attempt> m_attempt;
    bool m_encrypted = false; // the open connection is
    std::string m_host;       // of the open connection, or of the last one
    std::optional<irc::ConnectRequest> m_lastRequest;
    // Why the open connection is closing, as the server (its ERROR line) or the socket said.
    std::string m_closeReason;
    bool m_quitSent = false;
    bool m_closeWaiting = false; // the server closed; told once the lines before it are handled
    int m_lineDepth = 0;         // server lines being handled, one inside another
    irc::ChannelKeys m_channelKeys;
};

} // namespace parlox::session
