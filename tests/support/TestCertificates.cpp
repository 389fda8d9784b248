/*
 * Makes throwaway certificates by running openssl in turn. The steps are a self-signed authority,
 * then a server key with a signing request, then that request signed by the authority with the
 * names read from a small extension file, and then a separate self-signed certificate. Each step
 * uses files the earlier ones wrote, so make() returns at the first failure. fingerprint reads a
 * PEM file back through QSslCertificate.
 */
#include "support/TestCertificates.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>

namespace parlox::test {

namespace {

// Elliptic-curve keys: made in milliseconds, and every TLS library takes them.
const QStringList NewKey = {QStringLiteral("-newkey"), QStringLiteral("ec"),
                            QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                            QStringLiteral("-nodes")};
// The same names reach the signed certificate through the extension file and the self-signed one
// through -addext.
const QString Names = QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost");

} // namespace

testing::AssertionResult TestCertificates::openssl(const QStringList& arguments) {
    QProcess process;
    // Merged channels put openssl's error text into the output that a failure message shows.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    // A 30-second timeout, a crash or a non-zero exit code all count as failure.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return testing::AssertionFailure()
               << "openssl " << arguments.join(' ').toStdString() << " failed: "
               << process.errorString().toStdString() << "\n"
               << process.readAll().toStdString();
    return testing::AssertionSuccess();
}

testing::AssertionResult TestCertificates::make() {
    if (!m_dir.isValid())
        return testing::AssertionFailure() << "cannot create a temporary folder";
    // Two days of validity for every certificate made here.
    const QString days = QStringLiteral("2");
    if (auto made = openssl(QStringList{"req", "-x509"} + NewKey +
                            QStringList{"-keyout", path("ca.key"), "-out", authority(), "-days",
                                        days, "-subj", "/CN=Parlox test authority"});
        !made)
        return made;
    if (auto made = openssl(QStringList{"req"} + NewKey +
                            QStringList{"-keyout", signedKey(), "-out", path("signed.csr"),
                                        "-subj", "/CN=127.0.0.1"});
        !made)
        return made;
    // The signing step reads the names from this file through -extfile.
    QFile extensions(path("names.cnf"));
    if (!extensions.open(QIODevice::WriteOnly) || extensions.write(Names.toUtf8() + "\n") < 0)
        return testing::AssertionFailure() << "cannot write " << path("names.cnf").toStdString();
    extensions.close();
    // -CAcreateserial lets openssl create the serial-number file the signing needs.
    if (auto made = openssl({"x509", "-req", "-in", path("signed.csr"), "-CA", authority(),
                             "-CAkey", path("ca.key"), "-CAcreateserial", "-out",
                             signedCertificate(), "-days", days, "-extfile", path("names.cnf")});
        !made)
        return made;
    return openssl(QStringList{"req", "-x509"} + NewKey +
                   QStringList{"-keyout", selfSignedKey(), "-out", selfSignedCertificate(),
                               "-days", days, "-subj", "/CN=127.0.0.1", "-addext", Names});
}

std::string TestCertificates::fingerprint(const QString& certificateFile) {
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(certificateFile);
    // Empty when the file cannot be read or holds no certificate.
    if (certificates.isEmpty())
        return {};
    // Only the file's first certificate counts. The digest bytes become upper-case hex joined by
    // colons, so bytes 0xab 0xcd read "AB:CD".
    return certificates.front()
        .digest(QCryptographicHash::Sha256)
        .toHex(':')
        .toUpper()
        .toStdString();
}

} // namespace parlox::test
