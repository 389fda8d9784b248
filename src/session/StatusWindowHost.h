#pragma once

#include "platform/Socket.h"

#include <string>
#include <vector>

namespace parlox::session {

// What the status window asks of the rest of the program when its connection opens or closes.
class StatusWindowHost {
public:
    virtual ~StatusWindowHost() = default;
    // The connection is open: no further connect attempts; the connect button shows it.
    virtual void stopConnectRetry() = 0;
    // The connection is open: "Nick identify" and "Operator" become available.
    virtual void enableServerCommands() = 0;
    // The connection is open: the options dialog and the about box go away.
    virtual void hideOptionsAndAbout() = 0;
    // The connection closed: "Nick identify" and "Operator" are no longer available.
    virtual void disableServerCommands() = 0;
    // The connection closed: the toolbar's connect button springs back.
    virtual void releaseConnectButton() = 0;
    // The fingerprints of the certificates the user trusts for an encrypted server.
    virtual std::vector<std::string> trustedCertificates(const std::string& host, int port) {
        (void)host;
        (void)port;
        return {};
    }
    // An encrypted connection's certificate was refused; the status window has said why, and
    // the attempts have stopped.
    virtual void certificateRefused(const std::string& host, int port,
                                    const platform::CertificateRefusal& refusal) {
        (void)host;
        (void)port;
        (void)refusal;
    }
};

} // namespace parlox::session
