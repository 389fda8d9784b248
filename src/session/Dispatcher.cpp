#include "session/Dispatcher.h"

#include "irc/IrcNames.h"
#include "irc/NickRules.h"
#include "irc/ServerFeatures.h"
#include "irc/TextMatch.h"
#include "session/SessionTexts.h"

#include <algorithm>
#include <cctype>

namespace parlox::session {

namespace {

using Classified = Dispatcher::Classified;

bool isPrivmsg(const Classified& line) {
    return line.is("PRIVMSG");
}

// A line that begins with the word and has more after it: "PING" alone is no ping.
bool firstWordOfMore(const Classified& line, const char* word) {
    return line.message.words.size() > 1 && line.message.words.front() == word;
}

bool toChannel(const Classified& line) {
    return line.target.starts_with('#') || line.target.starts_with('&');
}

// The leading digits of a word as a whole number; 0 without any.
long leadingNumber(const std::string& word) {
    long value = 0;
    for (char c : word) {
        if (!std::isdigit(static_cast<unsigned char>(c)) || value > 1'000'000'000)
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

// First match wins; every route ends the handling of the line.
const Dispatcher::Route Dispatcher::Routes[] = {
    {[](const Classified& l) { return l.is("372") || l.is("375"); }, &Dispatcher::motd},
    {[](const Classified& l) { return isPrivmsg(l) && toChannel(l); }, &Dispatcher::channelMessage},
    {[](const Classified& l) { return isPrivmsg(l); }, &Dispatcher::privateMessage},
    {[](const Classified& l) { return l.is("353"); }, &Dispatcher::names},
    {[](const Classified& l) { return l.is("JOIN"); }, &Dispatcher::joined},
    {[](const Classified& l) { return l.is("NICK"); }, &Dispatcher::nickChanged},
    {[](const Classified& l) { return l.is("PART"); }, &Dispatcher::left},
    {[](const Classified& l) { return l.is("QUIT"); }, &Dispatcher::left},
    {[](const Classified& l) { return l.is("003"); }, &Dispatcher::registered},
    {[](const Classified& l) { return l.is("MODE"); }, &Dispatcher::modeChanged},
    {[](const Classified& l) { return l.is("KICK"); }, &Dispatcher::kicked},
    {[](const Classified& l) { return l.is("322"); }, &Dispatcher::channelListed},
    {[](const Classified& l) { return l.is("NOTICE"); }, &Dispatcher::notice},
    {[](const Classified& l) { return firstWordOfMore(l, "PING"); }, &Dispatcher::ping},
    {[](const Classified& l) { return l.is("401"); }, &Dispatcher::noSuchNick},
    {[](const Classified& l) { return l.is("477"); }, &Dispatcher::registrationNeeded},
    {[](const Classified& l) { return l.is("303"); }, &Dispatcher::isOn},
    {[](const Classified& l) { return l.is("432"); }, &Dispatcher::erroneousNick},
    {[](const Classified& l) { return firstWordOfMore(l, "ERROR"); }, &Dispatcher::serverError},
    {[](const Classified&) { return true; }, &Dispatcher::defaultDisplay},
};

Dispatcher::Classified::Classified(const irc::Message& line) : message(line) {
    const std::vector<std::string>& words = line.words;
    if (words.size() >= 3) {
        command = words[1];
        target = words[2];
    } else if (words.size() == 2 && words[0].starts_with(':') &&
               words[1].find_first_not_of("0123456789") != std::string::npos) {
        command = words[1];
    }
}

void Dispatcher::msghandler(const irc::Message& line) {
    const Classified parsed(line);
    if (classify(parsed))
        return;
    for (const Route& route : Routes) {
        if (route.test(parsed)) {
            (this->*route.handle)(parsed);
            return;
        }
    }
}

bool Dispatcher::classify(const Classified& line) {
    if (line.is("001"))
        m_status.connection().registrationComplete();
    if (line.is("433"))
        retryNick(line.message.param(1));
    // A nick we asked for that the server cannot take while registering: most often too long
    // for it, so the next try is shorter.
    if (line.is("432") && retriesRefusedNick(line.message.param(1)))
        return true;
    if (line.is("005")) {
        if (std::size_t limit = irc::ServerFeatures::nickLength(line.message.params))
            m_status.connection().setNickLimit(limit);
        m_handlers.membership.serverFeatures(line.message);
    }
    if (line.is("TOPIC"))
        m_handlers.membership.topicChanged(line.message);
    if (line.is("332"))
        m_handlers.delivery.chanwrite({.channel = line.message.channel(),
                                       .text = texts::TopicPrefix + line.message.text,
                                       .formatted = true});
    // After the line above, which opens the channel's window if need be.
    if (line.is("332") || line.is("331"))
        m_handlers.membership.topicReply(line.message);
    return false;
}

bool Dispatcher::retriesRefusedNick(const std::string& refused) {
    ServerConnection& connection = m_status.connection();
    // Only a numbered retry of ours: the user's own nick refused is told as it is (the server
    // may refuse its characters, which no shorter nick mends).
    if (connection.registered() || connection.smartnick() == 0 || refused.size() < 2 ||
        !irc::sameIrcName(refused, connection.nicko()) ||
        irc::sameIrcName(refused, connection.registrationNick()))
        return false;
    const std::size_t limit = connection.nickLimit();
    connection.setNickLimit(limit == 0 ? refused.size() - 1 : std::min(limit, refused.size() - 1));
    const std::string tried = retryNick(refused);
    if (!tried.empty())
        m_status.appendConnectionText(texts::NickRefused + refused + texts::NickTrying + tried +
                                      ".\r\n");
    return !tried.empty();
}

std::string Dispatcher::retryNick(const std::string& refused) {
    ServerConnection& connection = m_status.connection();
    // Retried from the nick the registration asked for (the connect dialog's, or the one the
    // program chose when the user gave none), never with the nick just refused.
    const std::string& nick = connection.registrationNick();
    for (;;) {
        const int count = connection.smartnick() + 1;
        if (count > MaxNickRetries) {
            // Said once; refusals after it change nothing.
            if (count == MaxNickRetries + 1) {
                connection.setSmartnick(count);
                m_status.appendConnectionText(texts::NickRetriesGaveUp);
            }
            return {};
        }
        connection.setSmartnick(count);
        std::string candidate = irc::nickCandidate(nick, count, connection.nickLimit());
        if (candidate.empty())
            return {};
        if (irc::sameIrcName(candidate, refused))
            continue;
        m_commands.special(texts::NickRetry + candidate + "\r\n", CommandForm::Typed);
        connection.setNicko(candidate);
        return candidate;
    }
}

void Dispatcher::privateMessage(const Classified& line) {
    const irc::Message& message = line.message;
    std::string text = m_handlers.ctcp.ctcpreply(message);
    if (irc::containsIgnoringCase(message.text, "\x01"
                                                "DCC SEND")) {
        m_handlers.dcc.dccoffer(message);
        return;
    }
    if (m_state.filter.disableWhispers) {
        // Another program refusing private messages answers ours with the same refusal; it
        // is not answered again, or the two would answer each other without end.
        // Only people are answered, each once within a few minutes and a few a minute in all.
        if (" :" + message.text != texts::WhisperRefusal && m_refusals.shouldAnswer(message))
            m_status.connection().sendLine("PRIVMSG " + message.nick + texts::WhisperRefusal);
        return;
    }
    m_handlers.delivery.whisper(message.nick, text);
}

void Dispatcher::notice(const Classified& line) {
    const irc::Message& message = line.message;
    m_replies.notice(message);
    // A notice to a channel is also shown in the channel's window.
    if (irc::isChannelName(message.param(0)) && !message.text.starts_with('\x01'))
        m_handlers.delivery.chanwrite({.channel = message.param(0),
                                       .text = "-" + message.nick + "- " + message.text,
                                       .formatted = true});
}

void Dispatcher::registered(const Classified& line) {
    m_status.connection().registrationComplete();
    m_status.connection().setNicko(line.target);
    m_status.connection().setSmartnick(0);
    m_status.join();
}

void Dispatcher::channelListed(const Classified& line) {
    long users = leadingNumber(line.message.word(4));
    m_handlers.channelList.channels_list(line.message, users);
}

} // namespace parlox::session
