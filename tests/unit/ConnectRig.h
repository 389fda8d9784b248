#pragma once

#include "StatusRig.h"
#include "ViewItems.h"

#include "platform/memory/MemorySecretStore.h"
#include "session/ConnectAttempts.h"
#include "settings/ConnectDialog.h"
#include "settings/memory/MemoryConnectDialogView.h"

#include <string>
#include <vector>

namespace parlox::test {

// A connect dialog over `boxes` and the attempts its Connect makes, on a status rig's
// connection and status view.
struct ConnectPair {
    template <typename Rig>
    ConnectPair(Rig& rig, settings::ConnectDialogView& boxes, settings::ConnectButton& button,
                platform::MessageBoxes& messages, platform::SecretStore& secrets)
        : dialog{{boxes, rig.settings, secrets, messages, rig.view, rig.state, "kimlogin",
                  [&rig] { return rig.connection.localHostName(); }}},
          attempts{{dialog, button, rig.timers, messages, rig.connection, rig.view,
                    rig.state.connection}} {}

    platform::ManualTimer& retryTimer() {
        return static_cast<platform::ManualTimer&>(attempts.retryTimer());
    }

    settings::ConnectDialog dialog;
    session::ConnectAttempts attempts;
};

// A recording socket whose connection attempt can fail, as a real one reports it.
class FailableSocket : public platform::MemorySocket {
public:
    void fail(const std::string& reason) {
        setState(Failed);
        raiseError(61, reason);
    }
};

class FailableSocketFactory : public platform::SocketFactory {
public:
    std::unique_ptr<platform::Socket> create() override {
        auto socket = std::make_unique<FailableSocket>();
        created.push_back(socket.get());
        return socket;
    }
    std::vector<FailableSocket*> created;
};

inline constexpr const char* ServersIni = "[servers]\n"
                                          "n0=Test: Range:range.example:6660-6662GROUP:Test\n"
                                          "n1=Test: Single:single.example:6667GROUP:Test\n"
                                          "n2=Test: Letters:bad.example:abcGROUP:Test\n"
                                          "n3=Test: NoPort:noport.example:GROUP:Test\n";

// The connect dialog, loaded with `ServersIni`, and its attempts over a status window.
struct ConnectRig : BasicStatusRig<FailableSocketFactory, platform::ManualTimerFactory> {
    using Box = settings::ConnectDialogView::Box;

    ConnectRig() { dialog.load(settings::ServerList::parse(ServersIni)); }

    FailableSocket& socket() { return *sockets.created.front(); }
    platform::ManualTimer& retryTimer() { return pair.retryTimer(); }
    // Fills every box a Connect needs.
    void fill(const std::string& server) {
        boxes.setText(Box::Nick, "kim");
        boxes.setText(Box::Server, server);
        boxes.setText(Box::RealName, "Kim Real");
        boxes.setText(Box::Email, "kim@example.org");
    }
    // The port of each attempt over `ticks` ticks of the retry timer.
    std::vector<int> portsOverTicks(int ticks) {
        std::vector<int> ports;
        for (int i = 0; i < ticks; ++i) {
            EXPECT_TRUE(retryTimer().fire());
            ports.push_back(socket().port());
        }
        return ports;
    }
    // The runs of the status view in the connection texts' blue.
    std::vector<std::string> blueLines() const { return linesIn(platform::colors::Blue); }
    std::vector<std::string> redLines() const { return linesIn(platform::colors::Red); }
    // The notes about the keyring, among the red ones.
    std::vector<std::string> keyringLines() const {
        std::vector<std::string> lines = redLines();
        std::erase_if(lines, [](const std::string& line) {
            return line.find("keyring") == std::string::npos;
        });
        return lines;
    }

    settings::MemoryConnectDialogView boxes;
    settings::MemoryConnectButton button;
    platform::ScriptedMessageBoxes messages;
    platform::MemorySecretStore secrets;
    ConnectPair pair{*this, boxes, button, messages, secrets};
    settings::ConnectDialog& dialog = pair.dialog;
    session::ConnectAttempts& attempts = pair.attempts;

private:
    std::vector<std::string> linesIn(platform::Rgb color) const {
        std::vector<std::string> lines;
        for (const Item& item : view.items())
            if (item.style.foreground == color)
                lines.push_back(item.text);
        return lines;
    }
};

} // namespace parlox::test
