#pragma once

#include "platform/MessageBoxes.h"
#include "protocol/StatusWindow.h"

#include <functional>
#include <string>

namespace parlox::protocol {

// `special`: the one way commands reach the server. Typed slash commands, menu commands and a
// few lines of the engine's own pass through here; the command goes out almost as given, after
// the "list", "ctcp", "msg" and "join" rewrites.
class CommandInterpreter {
public:
    CommandInterpreter(StatusWindow& status, platform::MessageBoxes& boxes)
        : m_status(status), m_boxes(boxes) {}

    // Opens the channel list window when the user types "/list".
    void setShowList(std::function<void()> showList) { m_showList = std::move(showList); }

    // Sends `msg` as a command. `typed` is true when msg still begins with the user's slash.
    // Returns the line sent, without CR LF; empty when nothing was sent.
    std::string special(std::string msg, bool typed);

private:
    StatusWindow& m_status;
    platform::MessageBoxes& m_boxes;
    std::function<void()> m_showList;
};

} // namespace parlox::protocol
