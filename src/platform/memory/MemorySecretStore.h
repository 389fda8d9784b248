#pragma once

#include "platform/SecretStore.h"

#include <deque>
#include <map>
#include <utility>

namespace parlox::platform {

// A secret store kept in memory, for tests. Requests wait until the test answers them, in the
// order they were made; a request changes the secrets only when it is answered, and only while
// the store is not failing.
class MemorySecretStore : public SecretStore {
public:
    void read(const std::string& key, Answered answered) override {
        m_pending.push_back({Kind::Read, key, {}, std::move(answered)});
    }
    void write(const std::string& key, const std::string& secret, Answered answered) override {
        m_pending.push_back({Kind::Write, key, secret, std::move(answered)});
    }
    void remove(const std::string& key, Answered answered) override {
        m_pending.push_back({Kind::Remove, key, {}, std::move(answered)});
    }

    // Answers the requests made so far, and those made while answering.
    void answerAll() {
        while (!m_pending.empty())
            answerNext();
    }
    void answerNext() {
        Request request = std::move(m_pending.front());
        m_pending.pop_front();
        SecretAnswer answer;
        if (m_failure) {
            answer.ok = false;
            answer.failure = *m_failure;
        } else if (request.kind == Kind::Read) {
            if (auto found = secrets.find(request.key); found != secrets.end())
                answer.secret = found->second;
        } else if (request.kind == Kind::Write) {
            secrets[request.key] = request.secret;
        } else {
            secrets.erase(request.key);
        }
        if (request.answered)
            request.answered(answer);
    }
    std::size_t pending() const { return m_pending.size(); }
    // From now on every request fails with `reason`, as a store whose service is not there.
    void failWith(std::string reason) { m_failure = std::move(reason); }
    void stopFailing() { m_failure.reset(); }

    std::map<std::string, std::string> secrets;

private:
    enum class Kind { Read, Write, Remove };
    struct Request {
        Kind kind;
        std::string key;
        std::string secret;
        Answered answered;
    };
    std::deque<Request> m_pending;
    std::optional<std::string> m_failure;
};

} // namespace parlox::platform
