#pragma once

#include "irc/ServerLink.h"
#include "platform/MessageBoxes.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace parlox::app {

// The nick menu's "XDCC" entries: text commands sent to a file-serving bot in a private message.
// The bot answers with ordinary messages and DCC offers; nothing here waits for an answer.
class XdccRequests {
public:
    static constexpr const char* ConnectFirst = "connect first";
    static constexpr const char* NickQuestion = "please enter a nick!";
    static constexpr const char* NickTitle = "NIck";
    static constexpr const char* NumberQuestion = "Please enter the file #NO to receive.";
    static constexpr const char* NotANumber = "Please enter a valid digit.Request was not sent";

    // Asks a question with a text answer; nothing when cancelled.
    using AskText = std::function<std::optional<std::string>(const std::string& text,
                                                             const std::string& title)>;

    XdccRequests(irc::ServerLink& server, platform::MessageBoxes& boxes, AskText ask)
        : m_server(server), m_boxes(boxes), m_ask(std::move(ask)) {}

    // Each takes the nick the menu was opened on; an empty one is asked for.
    // "Download #": asks for the file number and sends "xdcc send #" with it as typed.
    void download(const std::string& menuNick);
    // "List": sends "xdcc list".
    void list(const std::string& menuNick);
    // "Remove XDCC": asks for a missing nick even while not connected, then sends "xdcc remove"
    // only when connected.
    void remove(const std::string& menuNick);

    // Whether a typed file number reads as a number: an optional sign, digits with an optional
    // decimal point, an optional exponent, blanks around it.
    static bool readsAsNumber(std::string_view text);

private:
    std::string nick(const std::string& menuNick);
    void send(const std::string& nick, const std::string& request);

    irc::ServerLink& m_server;
    platform::MessageBoxes& m_boxes;
    AskText m_ask;
};

} // namespace parlox::app
