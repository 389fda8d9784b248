#pragma once

#include <functional>
#include <optional>
#include <string>

namespace parlox::platform {

// How a request to the secret store ended.
struct SecretAnswer {
    bool ok = true;
    std::string failure;               // why the store could not do it, when !ok
    std::optional<std::string> secret; // a read's secret; none when nothing is stored
};

// The desktop's store of secrets (the keyring): secrets filed by key under the application
// "Parlox". Every request is answered later, through its callback, on the user-interface thread;
// never before the call returns. A secret is never written anywhere else by the store.
class SecretStore {
public:
    using Answered = std::function<void(const SecretAnswer&)>;

    virtual ~SecretStore() = default;
    // Reads the secret of `key`: the answer holds it, or no secret when none is stored.
    virtual void read(const std::string& key, Answered answered) = 0;
    // Stores `secret` under `key`, replacing any earlier one.
    virtual void write(const std::string& key, const std::string& secret, Answered answered) = 0;
    // Removes the secret of `key`; removing one that is not there succeeds.
    virtual void remove(const std::string& key, Answered answered) = 0;
};

} // namespace parlox::platform
