/*
 * Keeps trusted fingerprints in one settings group, as a comma-joined list under a key made from
 * host and port. fingerprints splits the list and trust appends to it. offer asks without waiting;
 * a Yes runs trust, then the connect-again callback. m_asking lasts from the question until its
 * answer, so only one question is open at a time.
 */
#include "settings/CertificateTrust.h"

#include "settings/ConnectTexts.h"
#include "settings/SettingsKeys.h"

#include <algorithm>

namespace parlox::settings {

CertificateTrust::CertificateTrust(platform::SettingsStore& settings,
                                   platform::MessageBoxes& boxes,
                                   std::function<void()> connectAgain)
    : m_settings(settings), m_boxes(boxes), m_connectAgain(std::move(connectAgain)) {}

// The settings key of a server: its host and port, with the characters the settings file gives
// a meaning to (the group separators "/" and "\") left out.
std::string CertificateTrust::key(const std::string& host, int port) {
    std::string key;
    for (char c : host)
        if (c != '/' && c != '\\')
            key += c;
    // Example: host "a/b" on port 6697 gives the key "ab 6697".
    return key + " " + std::to_string(port);
}

std::vector<std::string> CertificateTrust::fingerprints(const std::string& host, int port) const {
    const std::string stored = m_settings.read(keys::TrustedCertificates, key(host, port), "");
    std::vector<std::string> list;
    std::size_t start = 0;
    while (start < stored.size()) {
        std::size_t comma = stored.find(',', start);
        if (comma == std::string::npos)
            comma = stored.size();
        // Empty pieces, from ",," or a trailing comma, are skipped.
        if (comma > start)
            list.push_back(stored.substr(start, comma - start));
        start = comma + 1;
    }
    return list;
}

void CertificateTrust::trust(const std::string& host, int port, const std::string& fingerprint) {
    std::vector<std::string> list = fingerprints(host, port);
    // A fingerprint that is already listed is not written again, so each one is stored once.
    if (std::find(list.begin(), list.end(), fingerprint) != list.end())
        return;
    list.push_back(fingerprint);
    std::string stored;
    for (const std::string& each : list)
        stored += (stored.empty() ? "" : ",") + each;
    m_settings.write(keys::TrustedCertificates, key(host, port), stored);
}

void CertificateTrust::offer(const std::string& host, int port,
                             const platform::CertificateRefusal& refusal) {
    if (refusal.fingerprint.empty() || m_asking)
        return;
    m_asking = true;
    std::string question = texts::TrustCertificateBefore;
    question += host;
    question += texts::OnPort;
    question += std::to_string(port);
    question += texts::TrustCertificateReasons;
    question += refusal.reasons;
    question += texts::TrustCertificateFingerprint;
    question += refusal.fingerprint;
    question += texts::TrustCertificateAfter;
    m_boxes.askLater(question, texts::TrustCertificateTitle,
                     [this, host, port, fingerprint = refusal.fingerprint](bool yes) {
                         // The flag clears on No as well, so a later refusal can ask again.
                         m_asking = false;
                         if (!yes)
                             return;
                         trust(host, port, fingerprint);
                         if (m_connectAgain)
                             m_connectAgain();
                     });
}

} // namespace parlox::settings
