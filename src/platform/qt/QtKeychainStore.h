#pragma once

#include "platform/SecretStore.h"

#include <QObject>
#include <QString>

namespace QKeychain {
class Job;
}

namespace parlox::platform {

// The secret store over QtKeychain: the desktop keyring (the Secret Service on a Linux
// desktop), secrets filed under the service name and the key. When no keyring service answers
// (no session bus, no keyring daemon) every request fails with QtKeychain's reason; secrets are
// never written to a plain file in its place.
class QtKeychainStore : public SecretStore {
public:
    static constexpr const char* Service = "Parlox";

    explicit QtKeychainStore(QString service = QString::fromLatin1(Service));

    void read(const std::string& key, Answered answered) override;
    void write(const std::string& key, const std::string& secret, Answered answered) override;
    void remove(const std::string& key, Answered answered) override;

private:
    // Starts `job` for `key` and answers once it has finished. An entry that is not there is
    // no failure: a read answers with no secret, a removal has nothing to do.
    void run(QKeychain::Job* job, const std::string& key, Answered answered);

    QString m_service;
    // The answers are delivered through this object: once the store is gone, none arrives.
    QObject m_answers;
};

} // namespace parlox::platform
