#pragma once

#include "conversation/ChannelWindow.h"
#include "conversation/FixedWindow.h"
#include "conversation/PrivateWindow.h"
#include "conversation/WindowDirectory.h"
#include "platform/memory/ManualTimer.h"
#include "platform/memory/MemoryControls.h"
#include "platform/memory/MemoryListView.h"
#include "platform/memory/MemoryRichTextView.h"
#include "platform/memory/MemorySettingsStore.h"
#include "platform/memory/MemorySocket.h"
#include "platform/memory/ScriptedMessageBoxes.h"
#include "session/ProtocolEngine.h"
#include "session/StatusWindow.h"
#include "state/ProgramState.h"

#ifndef PARLOX_FUZZING
#include <gtest/gtest.h>
#endif

#include <chrono>
#include <cstdlib>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlox::test {

// What channel windows ask of the program, recorded. Lines go to the server connection once one
// is set (and count as sent only while it is connected); without one, `isConnected` decides.
class RecordingChannelHost : public conversation::ChannelWindowHost {
public:
    bool connected() const override { return connection ? connection->connected() : isConnected; }
    void sendLine(const std::string& text) override {
        if (connection)
            connection->sendLine(text);
        sent.push_back(text);
    }
    void special(const std::string& command, const std::string& where) override {
        if (commands)
            commands->special(command, session::CommandForm::Typed, where);
        specials.push_back(command);
        specialsWhere.push_back(where);
    }
    std::string nicko() const override { return connection ? connection->nicko() : nick; }
    int ntsize() const override { return ntsizeValue; }
    void restoreAll(const std::string& caption) override { restored.push_back(caption); }
    void chatwith(const std::string& nick) override { chats.push_back(nick); }
    void popupChannelMenu() override { ++channelMenus; }
    void openEmoticonPicker(const std::string& caption) override {
        pickersOpened.push_back(caption);
    }
    void popupNickMenu() override {
        if (onNickMenu)
            onNickMenu();
        ++nickMenus;
    }

    session::ServerConnection* connection = nullptr;
    session::CommandInterpreter* commands = nullptr;
    bool isConnected = false;
    std::string nick = "kim";
    std::vector<std::string> specials;
    std::vector<std::string> specialsWhere;
    int ntsizeValue = 0;
    std::vector<std::string> sent;
    std::vector<std::string> restored;
    std::vector<std::string> chats;
    int channelMenus = 0;
    int nickMenus = 0;
    std::vector<std::string> pickersOpened; // the openers' captions
    std::function<void()> onNickMenu;
};

// What private windows ask of the program, recorded; questions answered as set.
class RecordingPrivateHost : public conversation::PrivateWindowHost {
public:
    bool ask(const std::string& text) override {
        questions.push_back(text);
        return answer;
    }
    void inform(const std::string& text) override { messages.push_back(text); }
    void showMainWindow() override { ++mainWindowShown; }
    std::optional<std::string> chooseSaveName() override { return saveName; }
    bool sendsFiles() const override { return true; }
    void sendFile(const std::string& nick) override { filesOffered.push_back(nick); }
    void openEmoticonPicker(const std::string& caption) override {
        pickersOpened.push_back(caption);
    }

    bool answer = true;
    std::optional<std::string> saveName;
    std::vector<std::string> questions;
    std::vector<std::string> messages;
    std::vector<std::string> filesOffered;
    int mainWindowShown = 0;
    std::vector<std::string> pickersOpened; // the openers' captions
};

// Makes conversation windows over in-memory controls and keeps them alive.
class MemoryWindowOpener : public conversation::WindowOpener {
public:
    MemoryWindowOpener(state::ProgramState& state, platform::PanelStrip& panels,
                       conversation::ChannelWindowHost& host)
        : m_state(state), m_panels(panels), m_host(host) {}

    struct Controls {
        platform::MemoryWindowFrame frame;
        platform::MemoryRichTextView view;
        platform::MemoryListView nickList;
        platform::MemoryInputLine input;
        platform::MemoryTextLine topic;
    };

    conversation::ChannelWindow& createChannelWindow() override {
        Controls& c = m_controls.emplace_back();
        c.frame.setGeometry(conversation::ChannelWindow::DesignGeometry);
        auto& window = keep(std::make_unique<conversation::ChannelWindow>(
            conversation::ChannelWindow::Controls{c.frame, c.view, c.nickList, c.input, c.topic},
            m_state, m_panels, m_host));
        window.load();
        return window;
    }
    conversation::PrivateWindow& createPrivateWindow() override {
        Controls& c = m_controls.emplace_back();
        c.frame.setInsideMainWindow(m_state.mdi);
        auto timer = std::make_unique<platform::ManualTimer>();
        flashTimers.push_back(timer.get());
        return keep(std::make_unique<conversation::PrivateWindow>(
            conversation::PrivateWindow::Controls{c.frame, c.view, c.input}, m_state, m_panels,
            m_host, privateHost, std::move(timer)));
    }

    RecordingPrivateHost privateHost;
    // The flash timers of the private windows, in the order they were made.
    std::vector<platform::ManualTimer*> flashTimers;

private:
    template <typename Window> Window& keep(std::unique_ptr<Window> window) {
        Window& result = *window;
        m_windows.push_back(std::move(window));
        return result;
    }
    state::ProgramState& m_state;
    platform::PanelStrip& m_panels;
    conversation::ChannelWindowHost& m_host;
    std::list<Controls> m_controls;
    std::vector<std::unique_ptr<conversation::DirectoryWindow>> m_windows;
};

class RecordingHost : public session::StatusWindowHost {
public:
    void stopConnectRetry() override { calls.push_back("stopConnectRetry"); }
    void enableServerCommands() override { calls.push_back("enableServerCommands"); }
    void disableServerCommands() override { calls.push_back("disableServerCommands"); }
    void hideOptionsAndAbout() override { calls.push_back("hideOptionsAndAbout"); }
    void releaseConnectButton() override { calls.push_back("releaseConnectButton"); }
    std::vector<std::string> trustedCertificates(const std::string& host, int port) override {
        calls.push_back("trustedCertificates " + host + " " + std::to_string(port));
        return trusted;
    }
    void certificateRefused(const std::string& host, int port,
                            const platform::CertificateRefusal& refusal) override {
        calls.push_back("certificateRefused " + host + " " + std::to_string(port) + " " +
                        refusal.fingerprint);
    }
    std::vector<std::string> calls;
    std::vector<std::string> trusted; // what trustedCertificates answers
};

// A status window listed in a window list with the main window and the options dialog before
// and after it, as in the program. Every control is in memory; the sockets and timers come from
// the factories given (in memory for unit tests, Qt's for end-to-end tests).
template <typename SocketFactory, typename TimerFactory> struct BasicStatusRig {
    BasicStatusRig() {
        directory.add(frameEntry);
        directory.add(status);
        directory.add(dialogEntry);
        panels.addPanel("Status", platform::PanelPicture::None);
        channelHost.connection = &connection;
    }

    SocketFactory sockets;
    TimerFactory timers;
    platform::MemorySettingsStore settings;
    state::ProgramState state;
    platform::MemoryPanelStrip panels;
    RecordingChannelHost channelHost;
    MemoryWindowOpener opener{state, panels, channelHost};
    conversation::WindowDirectory directory{opener, panels, state.layout};
    platform::MemoryWindowFrame mainFrame;
    platform::MemoryWindowFrame dialogFrame;
    conversation::FixedWindow frameEntry{conversation::WindowKind::Frame, mainFrame};
    conversation::FixedWindow dialogEntry{conversation::WindowKind::Dialog, dialogFrame};
    platform::MemoryWindowFrame frame;
    platform::MemoryRichTextView view;
    platform::MemoryInputLine input;
    RecordingHost host;
    session::ServerConnection connection{sockets.create(), timers, state.connection};
    session::StatusWindow status{{frame, view, input}, connection, timers, state, directory, host};
};

// The status window over a recording socket that the test plays the server on. Its clock stands
// still, so every line received is handled at once; a test of the slicing sets one that moves.
struct StatusRig : BasicStatusRig<platform::MemorySocketFactory, platform::ManualTimerFactory> {
    StatusRig() {
        connection.setClock([] { return std::chrono::steady_clock::time_point(); });
    }
    platform::MemorySocket& socket() { return *sockets.created().front(); }
    // The connection makes its registration timer first, then the timer of its quiet link
    // check, then the one that handles waiting lines on the next turn; then the status window
    // makes its timerx.
    platform::ManualTimer& registrationTimer() { return *timers.created().at(0); }
    platform::ManualTimer& linkCheckTimer() { return *timers.created().at(1); }
    platform::ManualTimer& nextTurnTimer() { return *timers.created().at(2); }
    platform::ManualTimer& timerx() { return *timers.created().at(3); }
    // Connects and forgets what the Connect event sent, so tests see only what follows.
    void connect() {
        socket().completeConnect();
        socket().clearSent();
        view.clear();
    }
    void receive(const std::string& bytes) { socket().receive(bytes); }
};

class RecordingDispatcherHost : public session::DispatcherHost {
public:
    platform::RichTextView* activeChildView() override { return activeView; }
    platform::StatusLine& statusLine() override { return line; }
    void showNickRegistration() override { ++nickRegistrationShown; }

    platform::RichTextView* activeView = nullptr;
    platform::MemoryStatusLine line;
    int nickRegistrationShown = 0;
};

// A rig with the whole protocol engine behind its status window: every line received goes
// through the dispatcher, as in the program.
template <typename Rig> struct WithEngine : Rig {
    RecordingDispatcherHost dispatcherHost;
    platform::ScriptedMessageBoxes boxes;
    session::ProtocolEngine engine{this->status, this->directory, dispatcherHost, boxes,
                                   this->state};
    WithEngine() {
        this->channelHost.commands = &engine.commands();
        boxes.modalForbidden = [this] { return this->connection.handlingLine(); };
    }
    // No test may see a box that waits for the user while a server line is handled: the test
    // fails, and the fuzz target stops as on a crash.
    ~WithEngine() {
        if (boxes.modalWhileForbidden.empty())
            return;
#ifdef PARLOX_FUZZING
        std::abort();
#else
        ADD_FAILURE() << "a modal box inside the handling of a server line: "
                      << boxes.modalWhileForbidden.front();
#endif
    }

    // The window of a channel, or null when none is open.
    conversation::ChannelWindow* channel(const std::string& name) {
        return this->directory.findChannelWindow(name);
    }
};

using EngineRig = WithEngine<StatusRig>;

} // namespace parlox::test
