#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <unordered_map>

namespace parlox::session {

// Decides who gets the automatic refusal of private messages: each sender at most once within
// QuietPeriod, so that a flood of messages does not make the program flood the server with
// answers (and get it disconnected), and only a sender whose nick is a nick.
class RefusalReplies {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::minutes QuietPeriod{5};
    // Senders remembered at most; the oldest answers are forgotten first beyond that.
    static constexpr std::size_t MaxRemembered = 1000;

    RefusalReplies() : m_now([] { return std::chrono::steady_clock::now(); }) {}
    void setClock(Clock now) { m_now = std::move(now); }

    // Whether to answer this sender now; an answer is counted as given.
    bool shouldAnswer(const std::string& nick);

private:
    void forgetOld(std::chrono::steady_clock::time_point now);

    Clock m_now;
    std::unordered_map<std::string, std::chrono::steady_clock::time_point> m_answered;
};

} // namespace parlox::session
