#pragma once

#include "irc/Message.h"
#include "platform/Rgb.h"

#include <optional>
#include <string>

// The handlers the dispatcher hands server lines to. Each receives the line taken apart.
namespace parlox::irc {

// What a channel write does to the nick list after writing its text.
enum class ChanwriteKind { Message, Join, Leave, Names, Kick, Mode, None };

// One write into a channel's window.
struct ChannelWrite {
    std::string channel;
    std::string text;
    ChanwriteKind kind = ChanwriteKind::None;
    // The colour of plain text; none for the view's own.
    std::optional<platform::Rgb> colour;
    // A message's sender as shown before it, or the member a join or leave step lists or
    // takes off.
    std::string nickText;
    // Formatted text goes through the line renderer; plain text is written in `colour` with a
    // line break.
    bool formatted = false;
    // The message names the user: its sender is shown highlighted.
    bool mention = false;
};

// Writing into channel and private windows.
class ChannelDelivery {
public:
    virtual ~ChannelDelivery() = default;
    // Writes text into the window of the channel, then applies the kind's nick list step.
    virtual void chanwrite(const ChannelWrite& write) = 0;
    // A PRIVMSG to a channel.
    virtual void chanmsg(const Message& line) = 0;
    // A private PRIVMSG from `nick`: its text after CTCP handling, which may be empty.
    virtual void whisper(const std::string& nick, const std::string& text) = 0;
};

// Channel membership: nick lists and the membership texts.
class Membership {
public:
    virtual ~Membership() = default;
    virtual void nameslist(const Message& line) = 0; // 353
    virtual void userjoined(const Message& line) = 0;
    virtual void nickchanged(const Message& line) = 0;
    virtual void userleft(const Message& line) = 0; // PART and QUIT
    virtual void modechange(const Message& line) = 0;
    virtual void userkicked(const Message& line) = 0;
    // TOPIC: a member changed the channel's topic.
    virtual void topicChanged(const Message& line) = 0;
    // 332 (the channel's topic, told after a join or when asked) and 331 (it has none).
    virtual void topicReply(const Message& line) = 0;
    // 005: the server's features (member statuses and their prefixes, channel modes).
    virtual void serverFeatures(const Message& line) = 0;
};

// CTCP queries inside private messages.
class CtcpResponder {
public:
    virtual ~CtcpResponder() = default;
    // Answers the recognised queries of a private message and returns its text without them,
    // or empty when nothing of it is left to show.
    virtual std::string ctcpreply(const Message& line) = 0;
};

// An incoming DCC SEND offer.
class DccOffers {
public:
    virtual ~DccOffers() = default;
    virtual void dccoffer(const Message& line) = 0;
};

// One 322 reply of the channel list.
class ChannelListSink {
public:
    virtual ~ChannelListSink() = default;
    virtual void channels_list(const Message& line, long users) = 0;
};

} // namespace parlox::irc
