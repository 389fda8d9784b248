/*
 * Turns what the user types into PRIVMSG lines and echoes them into the window's view. The three
 * senders follow the same path. The text is split into lines, or joined into one for actions. Each
 * line is cut by pieces into parts that fit a server line beside the target, the nick and the
 * relay prefix. Each part is wrapped in codes, sent through sendPrivmsg only while the server is
 * connected, and rendered with colorwrite. The chosen colour comes from the colour box on each
 * call, and the nick comes from the server link, so both follow changes made between sends.
 */
#include "conversation/Composer.h"

#include "conversation/ConversationTexts.h"
#include "conversation/FormattingCodes.h"
#include "conversation/RichText.h"
#include "irc/LineSafety.h"
#include "platform/Rgb.h"

#include <cstring>

namespace parlox::conversation {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes a colour adds to a text at most: the code, two digits and the closing code.
constexpr std::size_t ColorBytes = 4;

} // namespace

// Without a colour box, colour 1 means the body and insertcolor add no colour codes.
int Composer::chosenColor() const {
    return m_colorChoice ? m_colorChoice->chosenColor() : 1;
}

bool Composer::texteffect(platform::InputKey key) {
    using platform::InputKey;
    char code = 0;
    // Bold, underline and colour all fall through to the shared insertion below; Tab and Ctrl+E
    // return inside the switch, and every other key returns false so it types as usual.
    switch (key) {
    case InputKey::CtrlB:
        code = codes::Bold;
        break;
    case InputKey::CtrlU:
        code = codes::Underline;
        break;
    case InputKey::CtrlK:
        code = codes::Color;
        break;
    case InputKey::Tab:
        m_input.moveCaretToEnd();
        return true;
    case InputKey::CtrlE:
        // A window without an emoticon picker lets Ctrl+E type as an ordinary key.
        if (!m_onEmoticonKey)
            return false;
        m_onEmoticonKey();
        return true;
    default:
        return false;
    }
    m_input.insert(std::string(1, code));
    m_input.moveCaretToEnd();
    return true;
}

void Composer::browseHistory(platform::InputKey key) {
    if (key == platform::InputKey::Up)
        m_input.setText(m_history.up());
    else if (key == platform::InputKey::Down)
        m_input.setText(m_history.down());
}

std::string Composer::body(std::string_view line) const {
    const int color = chosenColor();
    std::string result;
    // Colour 4 gives the colour code, "4", a blank and then the line; the blank ends the number,
    // so a line that begins with a digit keeps its digit.
    if (color != 1) {
        result += codes::Color;
        result += std::to_string(color);
        result += ' ';
    }
    result += line;
    return result;
}

std::string Composer::colored(std::string_view text, int color) const {
    // Colour 1 and any number outside 2 to 15 leave the text bare, with no codes added.
    if (color < 2 || color > 15)
        return std::string(text);
    std::string result(1, codes::Color);
    // A text that begins with a digit would lengthen the colour number: two digits end it.
    if (color < 10 && !text.empty() && isDigit(text.front()))
        result += '0';
    result += std::to_string(color);
    result += text;
    result += codes::Color;
    return result;
}

std::string Composer::insertcolor(std::string_view text) const {
    return colored(text, chosenColor());
}

std::vector<std::string> Composer::pieces(const std::string& target, std::string_view text,
                                          std::size_t overhead) const {
    // Counts every byte of the finished line that is not the piece: the command, the target, the
    // separator, the codes, the nick and the relay room.
    const std::size_t used = std::strlen(texts::PrivmsgCommand) + target.size() +
                             std::strlen(texts::TextSeparator) + overhead +
                             m_server.nicko().size() + RelayPrefixRoom;
    // When the fixed bytes leave fewer than MinPieceBytes, each piece still carries MinPieceBytes
    // rather than nothing.
    const std::size_t room =
        used + MinPieceBytes < irc::MaxLineBytes ? irc::MaxLineBytes - used : MinPieceBytes;
    return irc::piecesWithin(text, room);
}

void Composer::sendPrivmsg(const std::string& target, const std::string& text) {
    std::string line = texts::PrivmsgCommand;
    line += target;
    line += texts::TextSeparator;
    line += text;
    m_server.sendLine(line);
}

void Composer::echoNick(std::string_view after) {
    std::string prefix = "<";
    prefix += m_server.nicko();
    prefix += '>';
    prefix += after;
    appendtext(m_view, prefix, m_fonts.nickBlue ? platform::colors::Blue : platform::colors::Black,
               false, false, m_fonts);
}

void Composer::sendMessages(const std::string& target, std::string_view text, EchoForm form) {
    // The codes the body adds are the same for every piece: none for colour 1, three for colour 4,
    // four for colour 12.
    const std::size_t overhead = body("").size();
    for (const std::string& line : irc::linesOf(text)) {
        for (const std::string& piece : pieces(target, line, overhead)) {
            const std::string message = body(piece);
            // Read once per piece, so the send and its echo agree even if the connection drops
            // midway.
            const bool connected = m_server.connected();
            if (connected)
                sendPrivmsg(target, message);
            if (form == EchoForm::Channel) {
                // The nick is shown only before a body that was really sent, but the body itself
                // is always rendered.
                if (connected)
                    echoNick(" ");
                // The line prefix keeps a body that begins with a colour code from being read
                // as the prefix itself.
                std::string shown(codes::LinePrefix);
                shown += message;
                colorwrite(m_view, shown);
            } else if (connected) {
                std::string shown = "<";
                shown += m_server.nicko();
                shown += '>';
                shown += message;
                colorwrite(m_view, shown);
            }
        }
    }
}

void Composer::sendActions(const std::string& target, std::string_view text) {
    const std::string joined = irc::joinedLines(text);
    // The action's start and end markers are the only bytes added around each piece.
    const std::size_t overhead = std::strlen(texts::ActionStart) + std::strlen(texts::ActionEnd);
    for (const std::string& piece : pieces(target, joined, overhead)) {
        if (m_server.connected()) {
            std::string action = texts::ActionStart;
            action += piece;
            action += texts::ActionEnd;
            sendPrivmsg(target, action);
        }
        // Echoed as the others' actions are shown: a blank after the arrow.
        std::string shown = m_server.nicko();
        shown += texts::OwnActionArrow;
        shown += ' ';
        shown += piece;
        colorwrite(m_view, shown);
    }
}

void Composer::sendEmphasised(const std::string& target, std::string_view text, bool bold,
                              bool underline) {
    for (const std::string& line : irc::linesOf(text)) {
        // Keeps room for one formatting code plus the most bytes insertcolor can add.
        for (const std::string& piece : pieces(target, line, 1 + ColorBytes)) {
            std::string message;
            if (bold)
                message += codes::Bold;
            if (underline)
                message += codes::Underline;
            message += insertcolor(piece);
            // Here the echo comes before the send and appears whether or not the line goes out.
            echoNick("");
            // Rendered as the others render it, then the empty line the button's echo ends with.
            colorwrite(m_view, message);
            m_view.insertText(codes::LineBreak, {});
            if (m_server.connected())
                sendPrivmsg(target, message);
        }
    }
}

} // namespace parlox::conversation
