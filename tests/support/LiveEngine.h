#pragma once

// The program's status window and protocol engine over the real Qt socket and timers, every
// other control in memory: what end-to-end tests drive against a real server.

#include "platform/qt/QtSocket.h"
#include "platform/qt/QtTimer.h"
#include "session/ChannelMembership.h"
#include "unit/StatusRig.h"
#include "unit/ViewItems.h"

#include <QtGlobal>

#include <algorithm>
#include <string>
#include <vector>

namespace parlox::test {

struct LiveEngine
    : WithEngine<BasicStatusRig<platform::QtSocketFactory, platform::QtTimerFactory>> {
    explicit LiveEngine(const std::string& nick) {
        state.connection.nick = nick;
        state.connection.channel = "#side";
        connection.setNicko(nick);
        connection.setUser(nick + " localhost 127.0.0.1 :Parlox end to end");
    }

    void connectTo(quint16 port) { connection.connectTo("127.0.0.1", port); }

    // The entries of the channel's nick list; none while it has no window.
    std::vector<Entry> listed(const std::string& name) {
        auto* window = channel(name);
        return window ? entriesOf(window->nickList()) : std::vector<Entry>{};
    }
    // Whether the channel's nick list holds exactly this entry.
    bool listsEntry(const std::string& name, const Entry& entry) {
        std::vector<Entry> entries = listed(name);
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }
    // Whether the channel's window lists the nick, as operator, voiced or plain member.
    bool lists(const std::string& name, const std::string& nick) {
        auto* window = channel(name);
        return window && session::ChannelMembership::IsNickAlreadyThere(window->nickList(), nick);
    }
    // Whether the channel's window shows these items one after the other.
    bool shows(const std::string& name, const std::vector<Item>& items) {
        auto* window = channel(name);
        if (!window)
            return false;
        const auto& all = itemsOf(window->conversation());
        return std::search(all.begin(), all.end(), items.begin(), items.end()) != all.end();
    }
    bool statusShows(const std::string& text) {
        return view.plainText().find(text) != std::string::npos;
    }
    std::string transcript() {
        std::string text = "status window:\n" + view.plainText();
        for (std::size_t n = 3; n < directory.count(); ++n)
            if (auto* v = directory.at(n).view())
                text += "\n" + directory.at(n).frame().caption() + ":\n" + v->plainText();
        return text;
    }
};

} // namespace parlox::test
