#pragma once

#include "conversation/WindowDirectory.h"
#include "platform/MessageBoxes.h"
#include "session/StatusWindow.h"
#include "session/TypedCommand.h"
#include "state/ProgramState.h"

#include <cstdint>
#include <functional>
#include <string>

namespace parlox::conversation {
class PrivateWindow;
}

namespace parlox::session {

// How a command handed to `special` is written.
enum class CommandForm {
    Typed, // as the user typed it: its first character (the slash) is not part of the command
    Bare,  // the command word first
};

// `special`: the one way commands reach the server. Typed slash commands, menu commands and a
// few lines of the engine's own pass through here. The common commands are built into correct
// lines (their free text after ":") and show the user what was sent, in the window the command
// was typed in; every other command goes to the server as typed. It also reads what is entered
// in the status window's input line.
class CommandInterpreter {
public:
    using OpenPrivate = std::function<conversation::PrivateWindow&(const std::string& nick)>;
    // Milliseconds on a clock that goes forward; what a CTCP PING carries and its reply echoes.
    using Clock = std::function<std::int64_t()>;

    CommandInterpreter(StatusWindow& status, conversation::WindowDirectory& directory,
                       platform::MessageBoxes& boxes, state::ProgramState& state);
    ~CommandInterpreter();
    CommandInterpreter(const CommandInterpreter&) = delete;
    CommandInterpreter& operator=(const CommandInterpreter&) = delete;

    // Opens the channel list window when the user types "/list".
    void setShowList(std::function<void()> showList) { m_showList = std::move(showList); }
    // Opens the private window for a nick, or brings forward the one there is ("/query").
    void setOpenPrivate(OpenPrivate openPrivate) { m_openPrivate = std::move(openPrivate); }
    void setClock(Clock clock) { m_clock = std::move(clock); }
    std::int64_t now() const { return m_clock(); }

    // Runs `msg` as a command typed in the window of `where` (a channel or a nick; empty for
    // the status window and for commands of the menus). Commands that name a channel or nick
    // take the window's when the user leaves it out. Commands the server must see are not sent
    // while disconnected ("Connect first"); a command without the words it needs sends nothing
    // and says how it is written. Returns the last line sent, without CR LF; empty when none
    // was.
    std::string special(std::string msg, CommandForm form, const std::string& where = {});

    // Text entered in the status window's input line: a command after a slash (the lines of a
    // pasted text joined into one); any other text is not sent, since the status window has no
    // one to send it to, and the window says where to type instead.
    void statusLineEntered(const std::string& text);

private:
    using Handler = void (CommandInterpreter::*)(const TypedCommand&);
    struct Entry {
        const char* name;
        Handler handle;
        bool needsServer;
    };
    static const Entry Table[];

    void list(const TypedCommand& command);
    void message(const TypedCommand& command);
    void notice(const TypedCommand& command);
    void ctcp(const TypedCommand& command);
    void ping(const TypedCommand& command);
    void query(const TypedCommand& command);
    void join(const TypedCommand& command);
    void part(const TypedCommand& command);
    void topic(const TypedCommand& command);
    void away(const TypedCommand& command);
    void back(const TypedCommand& command);
    void quit(const TypedCommand& command);
    void kick(const TypedCommand& command);
    void invite(const TypedCommand& command);
    void mode(const TypedCommand& command);
    void whois(const TypedCommand& command);
    void ignore(const TypedCommand& command);
    void unignore(const TypedCommand& command);
    void clear(const TypedCommand& command);
    void raw(const TypedCommand& command);
    void action(const TypedCommand& command);
    void asTyped(const TypedCommand& command);

    // Sends the line when a server takes its length; else says so. Returns whether it went.
    bool send(const std::string& line);
    void usage(const char* text);
    // "VERB #channel :text": the channel named first, else the window's; the text optional.
    void sendAboutChannel(const TypedCommand& command, const char* verb, const char* usageText);
    void sendCtcp(const std::string& nick, const std::string& query);
    // A line of the program's own in the window the command was typed in.
    void tell(const TypedCommand& command, const std::string& text);
    // The window of a channel or nick, if one is open.
    conversation::ConversationWindow* windowOf(const std::string& name) const;

    StatusWindow& m_status;
    conversation::WindowDirectory& m_directory;
    platform::MessageBoxes& m_boxes;
    state::ProgramState& m_state;
    std::function<void()> m_showList;
    OpenPrivate m_openPrivate;
    Clock m_clock;
    std::string m_lastSent;
};

} // namespace parlox::session
