#include "session/ServerReplies.h"

#include "conversation/RichText.h"
#include "irc/IrcNames.h"
#include "irc/TextMatch.h"
#include "session/ReadableReplies.h"
#include "session/SessionTexts.h"

#include <optional>

namespace parlox::session {

namespace {

// The line's last parameter: what follows the first " :" (or, without one, the last word),
// up to a CR.
std::string trailing(const std::string& line) {
    std::size_t start = line.find(" :");
    start = start == std::string::npos ? line.rfind(' ') + 1 : start + 2;
    return line.substr(start, line.find('\r', start) - start);
}

// Milliseconds as seconds with three decimals: "0.250 s".
std::string secondsText(std::int64_t milliseconds) {
    std::string fraction = std::to_string(milliseconds % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(milliseconds / 1000) + "." + fraction + " s";
}

// A reply later than this is not to a PING of this run.
constexpr std::int64_t MaxLagMilliseconds = 24LL * 60 * 60 * 1000;

} // namespace

void ServerReplies::appendRed(const std::string& text) {
    conversation::appendtext(m_status.conversation(), text, platform::colors::Red, false, false,
                             m_state.fonts);
}

void ServerReplies::motd(const irc::Message& line) {
    appendRed(line.text + "\n");
}

void ServerReplies::notice(const irc::Message& line) {
    if (line.text.starts_with('\x01'))
        return ctcpReply(line);
    std::string text = line.nick + texts::NoticeArrow + line.text + "\r\n";
    appendRed(text);
    m_host.statusLine().setText(conversation::removecolors(text));
    // A person's notice to the user is shown where the user looks too; the server's own
    // notices (no user in the prefix) stay in the status window.
    if (!line.user.empty() && !irc::isChannelName(line.param(0)))
        showWhereTheUserLooks("-" + line.nick + "- " + line.text, platform::colors::Red);
}

void ServerReplies::ctcpReply(const irc::Message& line) {
    std::string body = line.text.substr(1);
    if (std::size_t end = body.find('\x01'); end != std::string::npos)
        body.erase(end);
    const std::size_t blank = body.find(' ');
    const std::string keyword = body.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : body.substr(blank + 1);
    std::string shown =
        texts::CtcpReplyStart + keyword + texts::CtcpReplyFrom + line.nick + ": " + rest;
    // A reply to the user's own PING echoes the time it was sent: the lag is the time since.
    if (irc::lowered(keyword) == "ping" && m_clock) {
        const std::optional<std::int64_t> sent = wholeNumber(rest);
        const std::int64_t lag = sent ? m_clock() - *sent : -1;
        if (lag >= 0 && lag < MaxLagMilliseconds)
            shown = texts::PingReplyFrom + line.nick + ": " + secondsText(lag);
    }
    m_status.conversation().insertText(shown + "\r\n",
                                       platform::TextStyle::in(platform::colors::Blue));
    showWhereTheUserLooks(shown, platform::colors::Blue);
}

void ServerReplies::ping(const irc::Message& line) {
    const std::string& text = line.raw;
    std::size_t colon = text.find(':');
    std::size_t start = colon == std::string::npos ? 0 : colon + 1;
    std::size_t cr = text.find('\r', start);
    std::string token = text.substr(start, cr == std::string::npos ? cr : cr - start);
    m_status.connection().sendLine(texts::PongCommand + token);
    // Appended: the status window keeps what the server said before (the message of the day,
    // notices, replies).
    appendRed(texts::PingPong);
}

void ServerReplies::noSuchNick(const irc::Message& line) {
    const std::string& nick = line.word(3);
    if (platform::RichTextView* view = m_host.activeChildView())
        conversation::colorwrite(*view, texts::NoSuchNickLine + nick + "\r\n");
    m_host.statusLine().setText(texts::NoSuchNickStatus + nick);
}

void ServerReplies::registrationNeeded(const irc::Message&) {
    // Asked without waiting: the lines after this one are handled while the question is open.
    m_boxes.askLater(texts::RegisterQuestion, {}, [this](bool yes) {
        if (yes)
            m_host.showNickRegistration();
    });
}

void ServerReplies::isOn(const irc::Message& line) {
    m_host.statusLine().setText(line.text + texts::IsOn);
}

void ServerReplies::erroneousNick(const irc::Message& line) {
    std::string text =
        texts::NickRefused + line.word(3) + ": " + trailing(line.raw) + texts::ChooseNick;
    appendRed(text + "\r\n");
    m_host.statusLine().setText(text);
}

void ServerReplies::serverError(const irc::Message& line) {
    std::string text = texts::ServerError + trailing(line.raw);
    appendRed(text + "\r\n");
    m_host.statusLine().setText(text);
}

void ServerReplies::defaultDisplay(const irc::Message& line) {
    // The words after the target as the server wrote them, without the colon that marks where
    // its text begins (":Syntax error" is the text "Syntax error"), as a line of their own.
    std::string text;
    bool inText = false;
    for (std::size_t i = 3; i < line.words.size(); ++i) {
        std::string_view word = line.words[i];
        if (!inText && word.starts_with(':')) {
            word.remove_prefix(1);
            inText = true;
        }
        text += ' ';
        text += word;
    }
    if (!text.empty())
        text += "\r\n";
    conversation::colorwrite(m_status.conversation(), texts::DefaultDisplayPrefix + text);
    // The status line shows plain text: the colours' numbers go with their codes.
    m_host.statusLine().setText(conversation::removecolors(text));
    if (std::optional<ReadableReply> reply = readableReply(line))
        showWhereTheUserLooks(reply->text,
                              reply->error ? platform::colors::Red : platform::colors::Blue);
}

void ServerReplies::showWhereTheUserLooks(const std::string& text, platform::Rgb colour) {
    platform::RichTextView* view = m_host.activeChildView();
    if (view && view != &m_status.conversation())
        view->insertText(text + "\r\n", platform::TextStyle::in(colour));
}

} // namespace parlox::session
