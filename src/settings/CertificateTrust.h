#pragma once

#include "platform/MessageBoxes.h"
#include "platform/SettingsStore.h"
#include "platform/Socket.h"

#include <functional>
#include <string>
#include <vector>

namespace parlox::settings {

// The certificates the user has chosen to trust for encrypted servers whose certificate does
// not verify (a private server's self-signed one, say), by SHA-256 fingerprint for each server
// and port, kept in the settings; and the question that offers to trust one. Only the very
// certificate asked about is trusted: a server that later shows another is refused again.
class CertificateTrust {
public:
    CertificateTrust(platform::SettingsStore& settings, platform::MessageBoxes& boxes,
                     std::function<void()> connectAgain);

    // The fingerprints trusted for the server.
    std::vector<std::string> fingerprints(const std::string& host, int port) const;
    void trust(const std::string& host, int port, const std::string& fingerprint);

    // Asks, without waiting, whether to trust the refused certificate from now on; Yes stores
    // its fingerprint and connects again. A certificate without a fingerprint is not offered;
    // while the question is open, another refusal asks nothing more.
    void offer(const std::string& host, int port, const platform::CertificateRefusal& refusal);

private:
    static std::string key(const std::string& host, int port);

    platform::SettingsStore& m_settings;
    platform::MessageBoxes& m_boxes;
    std::function<void()> m_connectAgain;
    bool m_asking = false;
};

} // namespace parlox::settings
