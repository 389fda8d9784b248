#include "irc/CtcpReplies.h"

#include "irc/LineSafety.h"
#include "irc/TextMatch.h"
#include "platform/Rgb.h"

#include <algorithm>
#include <set>
#include <vector>

namespace parlox::irc {

namespace {

constexpr char Mark = '\x01';

// One "\x01KEYWORD argument\x01" of a message; a last one may lack its closing mark.
struct Query {
    std::size_t start = 0; // of the opening mark
    std::size_t end = 0;   // past the closing mark
    std::string keyword;
    std::string argument;
};

std::vector<Query> queriesOf(const std::string& text) {
    std::vector<Query> queries;
    std::size_t start = text.find(Mark);
    while (start != std::string::npos) {
        std::size_t close = text.find(Mark, start + 1);
        const std::size_t bodyEnd = close == std::string::npos ? text.size() : close;
        const std::string body = text.substr(start + 1, bodyEnd - start - 1);
        const std::size_t blank = body.find(' ');
        queries.push_back({start, close == std::string::npos ? text.size() : close + 1,
                           body.substr(0, blank),
                           blank == std::string::npos ? std::string() : body.substr(blank + 1)});
        start = close == std::string::npos ? close : text.find(Mark, close + 1);
    }
    return queries;
}

// Keywords are matched as sent in capitals.
bool isCapitals(const std::string& keyword) {
    return !keyword.empty() && std::all_of(keyword.begin(), keyword.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// The queries answered, in the order the replies go out.
const std::vector<std::string> Answered{"VERSION", "USERINFO", "FINGER", "SOURCE",
                                        "TIME",    "PING",     "CLIENTINFO"};

// Room kept in a reply for what the server puts before the line when it passes it on:
// ":" nick "!" user "@" host " " with the longest user name (10) and host (63) servers give,
// and our nick of up to 30 bytes.
constexpr std::size_t RelayPrefixRoom = 77 + 30;

} // namespace

void CtcpReplies::reply(const std::string& requester, const std::string& keyword,
                        const std::string& text) {
    std::string line = "NOTICE " + requester + " :\x01" + keyword;
    const std::size_t used = line.size() + 2 + RelayPrefixRoom;
    if (!text.empty() && used < MaxLineBytes) {
        const std::vector<std::string> pieces = piecesWithin(text, MaxLineBytes - used);
        if (!pieces.empty())
            line += " " + pieces.front();
    }
    m_host.sendLine(withoutLineBreaks(line + "\x01"));
}

std::string CtcpReplies::ctcpreply(const Message& line) {
    const std::string& requester = line.nick;
    const std::string& text = line.text;
    const std::vector<Query> queries = queriesOf(text);
    if (queries.empty())
        return text;

    // Each query answered once, in the fixed order, whatever the order it came in.
    std::set<std::string> asked;
    for (const Query& query : queries)
        if (isCapitals(query.keyword))
            asked.insert(query.keyword);
    const auto argumentOf = [&queries](const std::string& keyword) {
        for (const Query& query : queries)
            if (query.keyword == keyword)
                return query.argument;
        return std::string();
    };
    // Replies go only to a person: never to a server, a list of targets or a channel named as
    // the sender.
    const bool answerable = line.fromPerson();
    for (const std::string& keyword : Answered) {
        if (!answerable || !asked.contains(keyword))
            continue;
        if (keyword == "VERSION") {
            reply(requester, keyword,
                  texts::VersionReply + std::string(texts::ProductWebAddress) + ".");
            m_host.showInStatus(requester + texts::VersionRequested,
                                platform::TextStyle::boldIn(platform::colors::Red));
        } else if (keyword == "USERINFO") {
            reply(requester, keyword, m_host.userNick());
        } else if (keyword == "FINGER") {
            reply(requester, keyword, m_host.realName());
        } else if (keyword == "SOURCE") {
            reply(requester, keyword,
                  texts::SourceReply + std::string(texts::ProductWebAddress) +
                      texts::SourceReplyEnd);
        } else if (keyword == "TIME") {
            reply(requester, keyword, m_host.localTime());
        } else if (keyword == "PING") {
            reply(requester, keyword, argumentOf(keyword));
        } else {
            reply(requester, keyword, texts::ClientInfoReply);
        }
    }

    // What is left for the private window: the text around the queries, with the actions and
    // DCC offers, and queries in small letters nobody answered.
    std::string rest;
    bool dccChat = false;
    std::size_t from = 0;
    std::set<std::string> told;
    for (const Query& query : queries) {
        rest += text.substr(from, query.start - from);
        from = query.end;
        const std::string upper = [&] {
            std::string u = query.keyword;
            std::transform(u.begin(), u.end(), u.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            return u;
        }();
        const bool answered =
            std::find(Answered.begin(), Answered.end(), upper) != Answered.end() &&
            asked.contains(upper);
        if (answered)
            continue;
        if (upper == "DCC" && query.argument.starts_with("CHAT")) {
            dccChat = true;
            continue;
        }
        if (upper == "ACTION" || upper == "DCC" || !isCapitals(query.keyword)) {
            rest += text.substr(query.start, query.end - query.start);
            continue;
        }
        if (told.insert(query.keyword).second &&
            std::find(Answered.begin(), Answered.end(), query.keyword) == Answered.end())
            m_host.showInStatus(requester + texts::SentCtcp + query.keyword + "\r\n", {});
    }
    rest += text.substr(std::min(from, text.size()));
    if (dccChat)
        m_host.showInStatus(requester + texts::DccChatRefused, {});
    if (asked.contains("PING") || dccChat)
        rest.clear();
    return rest;
}

} // namespace parlox::irc
