#pragma once

#include "conversation/ColorChoice.h"
#include "conversation/InputHistory.h"
#include "irc/LineSafety.h"
#include "irc/ServerLink.h"
#include "platform/InputLine.h"
#include "platform/RichTextView.h"
#include "state/FontSettings.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace parlox::conversation {

// What the user types in a conversation window's input line, made into lines for the server
// and echoed into the window's view: the control keys that put formatting codes into the line,
// the input history, ordinary messages with the colour of the colour box, actions, and the
// bold and underline buttons' lines. Channel and private windows share it; what differs between
// them (which text an action carries, when the line is emptied, the form of the echo) each
// window decides and says through the parameters.
//
// Nothing sent can hold CR, LF or NUL: a pasted text of several lines goes out as one message
// per line, and a line longer than a server takes goes out as several messages, each echoed as
// the others see it.
class Composer {
public:
    // How an ordinary message is echoed.
    enum class EchoForm {
        // "<nick> " written before the rendered body when it was sent (blue when the settings
        // say so), and the body rendered even when it was not.
        Channel,
        // "<nick>" and the body rendered as one line, only when it was sent.
        Private,
    };

    // Room kept in every line for what the server puts before it when it passes it on:
    // ":" nick "!" user "@" host " " with the longest user name (10) and host (63) servers give,
    // the nick not counted.
    static constexpr std::size_t RelayPrefixRoom = 77;
    // The smallest piece of text a line carries, however long the target and the nick.
    static constexpr std::size_t MinPieceBytes = 64;

    Composer(platform::RichTextView& view, platform::InputLine& input, irc::ServerLink& server,
             const state::FontSettings& fonts)
        : m_view(view), m_input(input), m_server(server), m_fonts(fonts) {}

    // The window's colour box; without one the colour is 1 (no colour).
    void setColorChoice(const ColorChoice* choice) { m_colorChoice = choice; }
    int chosenColor() const;
    // Ctrl+E: opens the emoticon picker, in the windows that have one.
    void setOnEmoticonKey(std::function<void()> open) { m_onEmoticonKey = std::move(open); }

    InputHistory& history() { return m_history; }

    // `texteffect`: Ctrl+B, Ctrl+U and Ctrl+K put the bold, underline or colour code in place of
    // the selection and move the caret to the end of the line; Tab moves the caret to the end;
    // Ctrl+E opens the emoticon picker where there is one. Returns whether the key was one of
    // them: it types nothing then.
    bool texteffect(platform::InputKey key);
    // Up and Down (on release): the input line shows the history entry they lead to, with the
    // caret at its end.
    void browseHistory(platform::InputKey key);

    // An ordinary message's body: the line, after the colour code, the colour number and a
    // blank when a colour other than 1 is chosen.
    std::string body(std::string_view line) const;
    // The text in the chosen colour: unchanged for colour 1, else between the colour code with
    // the number and a closing colour code.
    std::string insertcolor(std::string_view text) const;

    // Sends the text to the target as ordinary messages, one for each line and each piece of a
    // long line, when connected, and echoes each in the given form. An empty text sends and
    // shows nothing.
    void sendMessages(const std::string& target, std::string_view text, EchoForm form);
    // Sends the text (its lines joined by blanks) as actions when connected, and echoes each
    // as the nick, the arrow and the text in colour 13, connected or not.
    void sendActions(const std::string& target, std::string_view text);
    // The bold or underline button: for each line and piece of the text, "<nick>" and the piece
    // in the chosen colour, bold or underlined, as the others see it, then an empty line; the
    // line is sent when connected. An empty text sends and shows nothing.
    void sendEmphasised(const std::string& target, std::string_view text, bool bold,
                        bool underline);

private:
    // The pieces of a text that fit in lines to the target beside `overhead` bytes of codes.
    std::vector<std::string> pieces(const std::string& target, std::string_view text,
                                    std::size_t overhead) const;
    void sendPrivmsg(const std::string& target, const std::string& text);
    void echoNick(std::string_view after);
    std::string colored(std::string_view text, int color) const;

    platform::RichTextView& m_view;
    platform::InputLine& m_input;
    irc::ServerLink& m_server;
    const state::FontSettings& m_fonts;
    const ColorChoice* m_colorChoice = nullptr;
    std::function<void()> m_onEmoticonKey;
    InputHistory m_history;
};

} // namespace parlox::conversation
