#pragma once

#include "platform/MessageBoxes.h"
#include "session/StatusWindow.h"

#include <functional>
#include <string>

namespace parlox::session {

// How a command handed to `special` is written.
enum class CommandForm {
    Typed, // as the user typed it: its first character (the slash) is not part of the command
    Bare,  // the command word first
};

// `special`: the one way commands reach the server. Typed slash commands, menu commands and a
// few lines of the engine's own pass through here; the command goes out almost as given, after
// the "list", "ctcp", "msg" and "join" rewrites. It also reads what is entered in the status
// window's input line.
class CommandInterpreter {
public:
    CommandInterpreter(StatusWindow& status, platform::MessageBoxes& boxes);
    ~CommandInterpreter();
    CommandInterpreter(const CommandInterpreter&) = delete;
    CommandInterpreter& operator=(const CommandInterpreter&) = delete;

    // Opens the channel list window when the user types "/list".
    void setShowList(std::function<void()> showList) { m_showList = std::move(showList); }

    // Sends `msg` as a command.
    // "ctcp", "msg" and "join" without the word that must follow them send nothing and say how
    // they are written. Returns the line sent, without CR LF; empty when nothing was sent.
    std::string special(std::string msg, CommandForm form);

    // Text entered in the status window's input line: a command after a slash (the lines of a
    // pasted text joined into one); any other text is not sent, since the status window has no
    // one to send it to, and the window says where to type instead.
    void statusLineEntered(const std::string& text);

private:
    StatusWindow& m_status;
    platform::MessageBoxes& m_boxes;
    std::function<void()> m_showList;
};

} // namespace parlox::session
