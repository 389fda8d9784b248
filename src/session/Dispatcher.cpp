#include "session/Dispatcher.h"

#include "irc/MessageParts.h"
#include "irc/TextMatch.h"
#include "session/SessionTexts.h"

#include <cctype>

namespace parlox::session {

namespace {

bool is(const irc::ServerLine& line, const char* command) {
    return line.command == command;
}

bool isPrivmsg(const irc::ServerLine& line) {
    return is(line, "PRIVMSG");
}

bool toChannel(const irc::ServerLine& line) {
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
    {[](const irc::ServerLine& l) { return is(l, "372") || is(l, "375"); }, &Dispatcher::motd},
    {[](const irc::ServerLine& l) { return isPrivmsg(l) && toChannel(l); },
     &Dispatcher::channelMessage},
    {[](const irc::ServerLine& l) { return isPrivmsg(l); }, &Dispatcher::privateMessage},
    {[](const irc::ServerLine& l) { return is(l, "353"); }, &Dispatcher::names},
    {[](const irc::ServerLine& l) { return is(l, "JOIN"); }, &Dispatcher::joined},
    {[](const irc::ServerLine& l) { return is(l, "NICK"); }, &Dispatcher::nickChanged},
    {[](const irc::ServerLine& l) { return is(l, "PART"); }, &Dispatcher::left},
    {[](const irc::ServerLine& l) { return is(l, "QUIT"); }, &Dispatcher::left},
    {[](const irc::ServerLine& l) { return is(l, "003"); }, &Dispatcher::registered},
    {[](const irc::ServerLine& l) { return is(l, "MODE"); }, &Dispatcher::modeChanged},
    {[](const irc::ServerLine& l) { return is(l, "KICK"); }, &Dispatcher::kicked},
    {[](const irc::ServerLine& l) { return is(l, "322"); }, &Dispatcher::channelListed},
    {[](const irc::ServerLine& l) { return is(l, "NOTICE"); }, &Dispatcher::notice},
    {[](const irc::ServerLine& l) { return l.words.front() == "PING"; }, &Dispatcher::ping},
    {[](const irc::ServerLine& l) { return is(l, "401"); }, &Dispatcher::noSuchNick},
    {[](const irc::ServerLine& l) { return is(l, "477"); }, &Dispatcher::registrationNeeded},
    {[](const irc::ServerLine& l) { return is(l, "303"); }, &Dispatcher::isOn},
    {[](const irc::ServerLine& l) { return is(l, "432"); }, &Dispatcher::erroneousNick},
    {[](const irc::ServerLine& l) { return l.words.front() == "ERROR"; }, &Dispatcher::serverError},
    {[](const irc::ServerLine&) { return true; }, &Dispatcher::defaultDisplay},
};

void Dispatcher::msghandler(const std::string& line) {
    irc::ServerLine parsed(line);
    classify(parsed);
    for (const Route& route : Routes) {
        if (route.test(parsed)) {
            (this->*route.handle)(parsed);
            return;
        }
    }
}

void Dispatcher::classify(const irc::ServerLine& line) {
    if (is(line, "001"))
        m_status.connection().registrationComplete();
    if (is(line, "433"))
        retryNick();
    if (is(line, "005"))
        m_handlers.membership.serverFeatures(line.text);
    if (is(line, "TOPIC"))
        m_handlers.membership.topicChanged(line.text);
    if (is(line, "332"))
        m_handlers.delivery.chanwrite({.channel = irc::getchannel(line.text),
                                       .text = texts::TopicPrefix + irc::getmsg(line.text),
                                       .formatted = true});
}

void Dispatcher::retryNick() {
    int count = m_status.connection().smartnick() + 1;
    m_status.connection().setSmartnick(count);
    // Retried from the nick the registration asked for (the connect dialog's, or the one the
    // program chose when the user gave none).
    const std::string& nick = m_status.connection().registrationNick();
    std::string candidate = count == 1 ? nick : nick + std::to_string(count);
    if (candidate.empty())
        return;
    m_commands.special(texts::NickRetry + candidate + "\r\n", CommandForm::Typed);
    m_status.connection().setNicko(candidate);
}

void Dispatcher::privateMessage(const irc::ServerLine& line) {
    std::string copy = m_handlers.ctcp.ctcpreply(line.text);
    if (irc::containsIgnoringCase(irc::getmsg(line.text), "\x01"
                                                          "DCC SEND")) {
        m_handlers.dcc.dccoffer(line.text);
        return;
    }
    if (m_state.filter.disableWhispers) {
        // Another program refusing private messages answers ours with the same refusal; it
        // is not answered again, or the two would answer each other without end.
        // A flood of messages is answered once per sender within a few minutes.
        std::string nick = irc::getnick(line.text);
        if (" :" + irc::getmsg(line.text) != texts::WhisperRefusal && m_refusals.shouldAnswer(nick))
            m_status.connection().sendLine("PRIVMSG " + nick + texts::WhisperRefusal);
        return;
    }
    m_handlers.delivery.whisper(copy);
}

void Dispatcher::registered(const irc::ServerLine& line) {
    m_status.connection().registrationComplete();
    m_status.connection().setNicko(line.target);
    m_status.connection().setSmartnick(0);
    m_status.join();
}

void Dispatcher::channelListed(const irc::ServerLine& line) {
    long users = line.words.size() > 4 ? leadingNumber(line.words[4]) : 0;
    m_handlers.channelList.channels_list(line.text, users);
}

} // namespace parlox::session
