/*
 * Routes each server line to one handler. The line is parsed once into a ServerLine, classify runs
 * side effects for a few commands, and then the first matching entry of Routes handles it.
 * Classify's effects do not stop routing, so a 332 topic reply is written and still reaches the
 * default display. Nick retries are counted in the status window's smartnick and reset on the 003
 * reply.
 */
#include "protocol/Dispatcher.h"

#include "protocol/MessageParts.h"
#include "protocol/ProtocolTexts.h"
#include "protocol/TextMatch.h"

#include <cctype>

namespace parlox::protocol {

namespace {

bool is(const ServerLine& line, const char* command) {
    return line.command == command;
}

bool isPrivmsg(const ServerLine& line) {
    return is(line, "PRIVMSG");
}

// Targets beginning with "#" or "&" are channels; any other target is private.
bool toChannel(const ServerLine& line) {
    return line.target.starts_with('#') || line.target.starts_with('&');
}

// The leading digits of a word as a whole number; 0 without any.
long leadingNumber(const std::string& word) {
    // Reading stops at the first non-digit or once the value passes one billion: "42 users" gives
    // 42, and "abc" gives 0.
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
    {[](const ServerLine& l) { return is(l, "372") || is(l, "375"); }, &Dispatcher::motd},
    {[](const ServerLine& l) { return isPrivmsg(l) && toChannel(l); }, &Dispatcher::channelMessage},
    {[](const ServerLine& l) { return isPrivmsg(l); }, &Dispatcher::privateMessage},
    {[](const ServerLine& l) { return is(l, "353"); }, &Dispatcher::names},
    {[](const ServerLine& l) { return is(l, "JOIN"); }, &Dispatcher::joined},
    {[](const ServerLine& l) { return is(l, "NICK"); }, &Dispatcher::nickChanged},
    {[](const ServerLine& l) { return is(l, "PART"); }, &Dispatcher::left},
    {[](const ServerLine& l) { return is(l, "QUIT"); }, &Dispatcher::left},
    {[](const ServerLine& l) { return is(l, "003"); }, &Dispatcher::registered},
    {[](const ServerLine& l) { return is(l, "MODE"); }, &Dispatcher::modeChanged},
    {[](const ServerLine& l) { return is(l, "KICK"); }, &Dispatcher::kicked},
    {[](const ServerLine& l) { return is(l, "322"); }, &Dispatcher::channelListed},
    {[](const ServerLine& l) { return is(l, "NOTICE"); }, &Dispatcher::notice},
    {[](const ServerLine& l) { return l.words.front() == "PING"; }, &Dispatcher::ping},
    {[](const ServerLine& l) { return is(l, "401"); }, &Dispatcher::noSuchNick},
    {[](const ServerLine& l) { return is(l, "477"); }, &Dispatcher::registrationNeeded},
    {[](const ServerLine& l) { return is(l, "303"); }, &Dispatcher::isOn},
    {[](const ServerLine& l) { return is(l, "432"); }, &Dispatcher::erroneousNick},
    {[](const ServerLine& l) { return l.words.front() == "ERROR"; }, &Dispatcher::serverError},
    {[](const ServerLine&) { return true; }, &Dispatcher::defaultDisplay},
};

// Order matters: the channel PRIVMSG route must come before the general PRIVMSG one, and the final
// catch-all sends any line left over to defaultDisplay, so each line gets one handler.
void Dispatcher::msghandler(const std::string& line) {
    ServerLine parsed(line);
    // Runs before routing, for its side effects only.
    classify(parsed);
    for (const Route& route : Routes) {
        if (route.test(parsed)) {
            (this->*route.handle)(parsed);
            return;
        }
    }
}

void Dispatcher::classify(const ServerLine& line) {
    // Both 001 here and 003 in registered mark registration complete.
    if (is(line, "001"))
        m_status.registrationComplete();
    if (is(line, "433"))
        retryNick();
    if (is(line, "005"))
        m_handlers.membership.serverFeatures(line.text);
    if (is(line, "TOPIC"))
        m_handlers.membership.topicChanged(line.text);
    if (is(line, "332"))
        m_handlers.delivery.chanwrite(getchannel(line.text), texts::TopicPrefix + getmsg(line.text),
                                      ChanwriteKind::None, std::nullopt, "", true);
}

void Dispatcher::retryNick() {
    // Example: with registration nick "ann", the first 433 sends "ann", the second "ann2", the
    // third "ann3". An empty nick sends nothing, but the retry is still counted.
    int count = m_status.smartnick() + 1;
    m_status.setSmartnick(count);
    // Retried from the nick the registration asked for (the connect dialog's, or the one the
    // program chose when the user gave none).
    const std::string& nick = m_status.registrationNick();
    std::string candidate = count == 1 ? nick : nick + std::to_string(count);
    if (candidate.empty())
        return;
    // Passed as typed, so special drops the first character of NickRetry as if it were a slash and
    // strips the CR LF.
    m_commands.special(texts::NickRetry + candidate + "\r\n", true);
    // The user's nick becomes the candidate before the server has accepted it.
    m_status.setNicko(candidate);
}

void Dispatcher::privateMessage(const ServerLine& line) {
    // ctcpreply runs on every private message, refused ones and DCC offers included, and its
    // result is what is shown as the whisper.
    std::string copy = m_handlers.ctcp.ctcpreply(line.text);
    // A DCC SEND anywhere in the message, in any letter case, goes to the DCC handler instead of
    // being shown as a whisper.
    if (containsIgnoringCase(getmsg(line.text), "\x01"
                                                "DCC SEND")) {
        m_handlers.dcc.dccoffer(line.text, false);
        return;
    }
    if (m_state.filter.disableWhispers) {
        // Another program refusing private messages answers ours with the same refusal; it
        // is not answered again, or the two would answer each other without end.
        // A flood of messages is answered once per sender within a few minutes.
        std::string nick = getnick(line.text);
        if (" :" + getmsg(line.text) != texts::WhisperRefusal && m_refusals.shouldAnswer(nick))
            m_status.sendLine("PRIVMSG " + nick + texts::WhisperRefusal);
        return;
    }
    m_handlers.delivery.whisper(copy);
}

void Dispatcher::registered(const ServerLine& line) {
    // The target the server addressed this reply to becomes the user's nick, the retry count
    // resets, and the status window's join runs.
    m_status.registrationComplete();
    m_status.setNicko(line.target);
    m_status.setSmartnick(0);
    m_status.join();
}

void Dispatcher::channelListed(const ServerLine& line) {
    // Word 4 of a 322 reply holds the user count; a shorter line counts 0 users.
    long users = line.words.size() > 4 ? leadingNumber(line.words[4]) : 0;
    m_handlers.channelList.channels_list(line.text, users);
}

} // namespace parlox::protocol
