#pragma once

// Throwaway certificates for tests of encrypted connections, made with the openssl command in
// a temporary folder: a certificate authority, a server certificate for 127.0.0.1 and
// "localhost" signed by it, and a self-signed one for the same names.

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace parlox::test {

class TestCertificates {
public:
    // Makes them all; the failure says which openssl step failed and why.
    testing::AssertionResult make();

    QString authority() const { return path("ca.pem"); }
    QString signedCertificate() const { return path("signed.pem"); }
    QString signedKey() const { return path("signed.key"); }
    QString selfSignedCertificate() const { return path("self.pem"); }
    QString selfSignedKey() const { return path("self.key"); }
    // A certificate's SHA-256 fingerprint as the program shows it ("AB:CD:...").
    static std::string fingerprint(const QString& certificateFile);

private:
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
    testing::AssertionResult openssl(const QStringList& arguments);

    QTemporaryDir m_dir;
};

} // namespace parlox::test
