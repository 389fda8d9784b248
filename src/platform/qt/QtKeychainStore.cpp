/*
 * Secrets are read, written and removed through QtKeychain jobs named by the store's service. Each
 * request builds its job and passes it to run, which sets the key, starts the job and turns its
 * finished signal into a SecretAnswer. That answer goes to the caller's callback through a queued
 * call on m_answers. A missing entry still counts as success.
 */
#include "platform/qt/QtKeychainStore.h"

#include <qt6keychain/keychain.h>

#include <utility>

namespace parlox::platform {

namespace {

// What the keyring's error means, when QtKeychain gives no words of its own.
std::string failureText(QKeychain::Error error) {
    // Used only when the job's own errorString is empty; any error code not listed here gets the
    // generic default text.
    switch (error) {
    case QKeychain::AccessDeniedByUser:
        return "the user denied access to the keyring";
    case QKeychain::AccessDenied:
        return "access to the keyring was denied";
    case QKeychain::NoBackendAvailable:
        return "no keyring service is available";
    case QKeychain::NotImplemented:
        return "keyrings are not supported on this system";
    case QKeychain::CouldNotDeleteEntry:
        return "the keyring could not remove the entry";
    default:
        return "the keyring reported an error";
    }
}

} // namespace

QtKeychainStore::QtKeychainStore(QString service) : m_service(std::move(service)) {}

void QtKeychainStore::read(const std::string& key, Answered answered) {
    run(new QKeychain::ReadPasswordJob(m_service), key, std::move(answered));
}

void QtKeychainStore::write(const std::string& key, const std::string& secret, Answered answered) {
    auto* job = new QKeychain::WritePasswordJob(m_service);
    // The secret travels as text data, converted from the std::string as UTF-8.
    job->setTextData(QString::fromStdString(secret));
    run(job, key, std::move(answered));
}

void QtKeychainStore::remove(const std::string& key, Answered answered) {
    run(new QKeychain::DeletePasswordJob(m_service), key, std::move(answered));
}

void QtKeychainStore::run(QKeychain::Job* job, const std::string& key, Answered answered) {
    // The job deletes itself once finished. Its result is taken while it still exists and
    // handed on from the event loop, so an answer never comes before the request returns.
    job->setAutoDelete(true);
    job->setKey(QString::fromStdString(key));
    // With m_answers as the context object, the connection ends when the store and its m_answers
    // are destroyed, so a finished job then calls nothing.
    QObject::connect(job, &QKeychain::Job::finished, &m_answers,
                     [this, answered = std::move(answered)](QKeychain::Job* done) {
                         SecretAnswer answer;
                         const QKeychain::Error error = done->error();
                         if (error == QKeychain::NoError) {
                             // Only a read job carries a secret; a successful write or removal
                             // answers with the default SecretAnswer and an empty secret.
                             if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
                                 answer.secret = read->textData().toStdString();
                         } else if (error != QKeychain::EntryNotFound) {
                             answer.ok = false;
                             answer.failure = done->errorString().toStdString();
                             // Falls back to failureText when QtKeychain gives an empty
                             // description.
                             if (answer.failure.empty())
                                 answer.failure = failureText(error);
                         }
                         QMetaObject::invokeMethod(
                             &m_answers,
                             [answered, answer = std::move(answer)] {
                                 // An empty callback is allowed: the request still runs, but
                                 // nobody is told the outcome.
                                 if (answered)
                                     answered(answer);
                             },
                             Qt::QueuedConnection);
                     });
    // Started only after the connection is made, so the finished signal cannot be missed.
    job->start();
}

} // namespace parlox::platform
