#pragma once

#include "conversation/DirectoryWindow.h"
#include "conversation/WindowDirectory.h"
#include "irc/CapabilityNegotiation.h"
#include "irc/LineFramer.h"
#include "platform/InputLine.h"
#include "platform/RichTextView.h"
#include "platform/Socket.h"
#include "platform/Timer.h"
#include "platform/WindowFrame.h"
#include "session/StatusWindowHost.h"
#include "settings/ConnectionControl.h"
#include "settings/SettingsReader.h"
#include "state/ProgramState.h"
#include "transfer/DccServerLink.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace parlox::session {

// The status window ("Form1"): owns the one connection to the IRC server, frames what arrives
// into lines for the dispatcher, sends the registration, joins the channels after it, keeps
// the product channel's window open, and shows the server's messages.
class StatusWindow : public conversation::DirectoryWindow,
                     public settings::ConnectionControl,
                     public transfer::DccServerLink {
public:
    struct Controls {
        platform::WindowFrame& frame;
        platform::RichTextView& view; // rt1
        platform::InputLine& input;   // Text1
    };
    struct Layout {
        platform::TwipsRect view;
        platform::TwipsRect input;
        friend bool operator==(const Layout&, const Layout&) = default;
    };
    using LineHandler = std::function<void(const std::string& line)>;
    using EntryHandler = std::function<void(const std::string& text)>;

    static constexpr int DisablexInterval = 1000;
    // A server that accepted the connection but has not completed the registration after this
    // long is given up on.
    static constexpr int RegistrationTimeout = 60'000;

    StatusWindow(Controls controls, std::unique_ptr<platform::Socket> server,
                 platform::TimerFactory& timers, state::ProgramState& state,
                 conversation::WindowDirectory& directory, StatusWindowHost& host);
    ~StatusWindow() override;
    StatusWindow(const StatusWindow&) = delete;
    StatusWindow& operator=(const StatusWindow&) = delete;

    conversation::WindowKind kind() const override { return conversation::WindowKind::Status; }
    platform::WindowFrame& frame() override { return m_controls.frame; }
    platform::RichTextView* view() override { return &m_controls.view; }
    platform::RichTextView& conversation() { return m_controls.view; }

    // Every complete server line goes here (the dispatcher).
    void setLineHandler(LineHandler handler) { m_lineHandler = std::move(handler); }

    // Window load: welcome line, nick, filter flags.
    void load(const settings::SettingsReader& settings);
    // Where the view and the input line go for a window of w by h twips; none for w <= 0.
    static std::optional<Layout> layoutFor(int width, int height, const Layout& current);
    void inputFocused() { m_controls.input.selectAll(); }
    // What Enter in the input line does with the text entered (the command interpreter).
    void setOnInputEntered(EntryHandler handler) { m_onInputEntered = std::move(handler); }
    // A key pressed in the input line: a backtick empties the line before it is typed; Enter
    // takes the line's text, empties the line and hands the text on. Returns whether the key
    // was taken.
    bool inputKeyPressed(platform::InputKey key);

    using ConnectRequest = irc::ConnectRequest;
    // Sets `nicko` and `User` for the request and opens the connection. A nick IRC cannot
    // carry is refused with a message in the view, and nothing is opened; returns whether the
    // connection is being opened.
    bool connectAs(const irc::ConnectRequest& request) override;
    // Opens the connection (closing any earlier one first). An earlier attempt that has neither
    // connected nor failed yet is given up, and the view says so.
    // `encrypted`: over TLS, with the certificates the host trusts for the server.
    void connectTo(const std::string& host, int port, bool encrypted = false);
    // Gives up the attempt in progress, if any, saying so in the view, and closes the socket
    // unless it is connected.
    void abandonAttempt() override;
    // The user ends the connection: the socket is closed (no QUIT line is sent), the channel
    // windows close, the server commands go, and the view says "Disconnected".
    void disconnect() override;
    void Register();
    void join();
    void disablex();
    // The server has welcomed the user: the registration is complete.
    void registrationComplete();
    // The channels of the join after registration: the product channel, then those of the
    // channel setting, each named once (compared by IRC's rules), empty names left out.
    static std::string joinTargets(const std::string& channelSetting);

    // Sends text followed by CR LF when connected. CR, LF and NUL inside text are removed.
    // Returns whether it was sent.
    bool sendLine(std::string_view text);
    // Sends bytes exactly as given when connected.
    bool sendRaw(std::string_view bytes) override;
    bool connected() const override { return m_server->state() == platform::Socket::Connected; }
    std::string localHostName() const override { return m_server->localHostName(); }
    std::string localIP() const override { return m_server->localIP(); }
    // Appends a line to the view.
    void tell(const std::string& line, const platform::TextStyle& style) override {
        m_controls.view.insertText(line, style);
    }

    const std::string& nicko() const { return m_nicko; }
    // The nick the last registration asked for: taken nicks are retried from it.
    const std::string& registrationNick() const { return m_registrationNick; }
    void setNicko(std::string nick) { m_nicko = std::move(nick); }
    const std::string& User() const { return m_user; }
    void setUser(std::string user) { m_user = std::move(user); }
    int smartnick() const { return m_smartnick; }
    void setSmartnick(int count) { m_smartnick = count; }

    platform::Socket& server() { return *m_server; }
    platform::Timer& timerx() { return *m_timerx; }
    platform::Timer& registrationTimer() { return *m_registrationTimer; }
    conversation::WindowDirectory& directory() { return m_directory; }
    state::ProgramState& state() { return m_state; }

private:
    void onConnect();
    void onDataArrival();
    void onClose();
    void onError(const std::string& description);
    void onCertificateRefused(const platform::CertificateRefusal& refusal);
    void registrationTimedOut();
    // Notes in the view that the attempt in progress failed, and forgets it.
    void attemptFailed(const std::string& reason);
    void handleLine(const std::string& line);
    // Appends a line to the view in the colour of the connection texts.
    void appendConnectionText(const std::string& text);

    Controls m_controls;
    std::unique_ptr<platform::Socket> m_server; // Win
    std::unique_ptr<platform::Timer> m_timerx;
    std::unique_ptr<platform::Timer> m_registrationTimer;
    state::ProgramState& m_state;
    conversation::WindowDirectory& m_directory;
    StatusWindowHost& m_host;
    irc::LineFramer m_framer;
    LineHandler m_lineHandler;
    EntryHandler m_onInputEntered;
    std::string m_nicko;
    std::string m_registrationNick;
    std::string m_user;
    int m_smartnick = 0;
    // The connection being opened: set by connectTo until it connects or fails.
    struct Attempt {
        std::string host;
        int port = 0;
        bool encrypted = false;
    };
    std::optional<Attempt> m_attempt;
    bool m_encrypted = false; // the open connection is
    irc::CapabilityNegotiation m_capabilities;
};

} // namespace parlox::session
