#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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

// Writes `secret` under `key`. Once the store has answered, and only while `alive` has not
// expired (its owner may be gone by then): `failed` with the store's reason when it could not
// keep the secret, then `answered` either way.
inline void writeSecret(SecretStore& store, const std::string& key, const std::string& secret,
                        std::weak_ptr<bool> alive,
                        std::function<void(const std::string& reason)> failed,
                        std::function<void()> answered = {}) {
    store.write(key, secret,
                [alive = std::move(alive), failed = std::move(failed),
                 answered = std::move(answered)](const SecretAnswer& answer) {
                    if (alive.expired())
                        return;
                    if (!answer.ok)
                        failed(answer.failure);
                    if (answered)
                        answered();
                });
}

} // namespace parlox::platform
