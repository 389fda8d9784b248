#pragma once

#include "conversation/DirectoryWindow.h"
#include "conversation/WindowDirectory.h"
#include "platform/InputLine.h"
#include "platform/RichTextView.h"
#include "platform/Timer.h"
#include "platform/WindowFrame.h"
#include "session/ConnectionListener.h"
#include "session/ServerConnection.h"
#include "session/StatusWindowHost.h"
#include "settings/SettingsReader.h"
#include "state/ProgramState.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlox::session {

// The status window ("Form1"): shows what the server connection reports (the server's lines
// through the dispatcher, the connection's comings and goings), hands what is typed in it to
// the command interpreter, joins the channels after the registration and keeps the product
// channel's window open.
class StatusWindow : public conversation::DirectoryWindow, private ConnectionListener {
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
    using LineHandler = std::function<void(const irc::Message& line)>;
    using EntryHandler = std::function<void(const std::string& text)>;

    static constexpr int DisablexInterval = 1000;

    // Listens to `connection`, which outlives the window.
    StatusWindow(Controls controls, ServerConnection& connection, platform::TimerFactory& timers,
                 state::ProgramState& state, conversation::WindowDirectory& directory,
                 StatusWindowHost& host);
    ~StatusWindow() override;
    StatusWindow(const StatusWindow&) = delete;
    StatusWindow& operator=(const StatusWindow&) = delete;

    conversation::WindowKind kind() const override { return conversation::WindowKind::Status; }
    platform::WindowFrame& frame() override { return m_controls.frame; }
    platform::RichTextView* view() override { return &m_controls.view; }
    platform::RichTextView& conversation() { return m_controls.view; }
    ServerConnection& connection() { return m_connection; }

    // Every complete server line goes here (the dispatcher); without a handler the line is
    // shown as it came.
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

    // The join after registration: the channels, then the nick password to the nick service
    // (`identify`); the product channel's window is then kept from closing (`disablex`).
    void join();
    // Appends a line to the view in the colour of the connection texts.
    void appendConnectionText(const std::string& text);
    void disablex();
    // The channels of the join after registration: the product channel, then those of the
    // channel setting, each named once (compared by IRC's rules), empty names left out.
    static std::string joinTargets(const std::string& channelSetting);
    // The same channels, then those of `open` (the channel windows still open) not yet named.
    static std::vector<std::string> joinChannels(const std::string& channelSetting,
                                                 const std::vector<std::string>& open);

    platform::Timer& timerx() { return *m_timerx; }
    conversation::WindowDirectory& directory() { return m_directory; }
    state::ProgramState& state() { return m_state; }

private:
    // Sends the nick password to the nick service: only when there is one, the SASL login has not
    // already logged the nick in, and the connection is encrypted or the user allows the clear.
    void identify();
    // What the connection reports.
    void connectionOpened() override;
    void lineReceived(const irc::Message& line) override;
    void connectionClosed(const std::string& reason) override;
    void connectionEnded() override;
    void registrationTimedOut() override;
    void attemptFailed(const std::string& host, int port, const std::string& reason) override;
    void nickRefused(const std::string& nick, const std::string& problem) override;
    void certificateRefused(const std::string& host, int port,
                            const platform::CertificateRefusal& refusal) override;
    void negotiationNote(const std::string& text) override;
    // Every channel and private window says the connection went, and why.
    void tellConversations(const std::string& reason);

    Controls m_controls;
    ServerConnection& m_connection;
    std::unique_ptr<platform::Timer> m_timerx;
    state::ProgramState& m_state;
    conversation::WindowDirectory& m_directory;
    StatusWindowHost& m_host;
    LineHandler m_lineHandler;
    EntryHandler m_onInputEntered;
};

} // namespace parlox::session
