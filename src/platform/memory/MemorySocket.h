#pragma once

#include "platform/Socket.h"

#include <string>
#include <vector>

namespace parlox::platform {

// A socket that talks to a test instead of the network. It records every byte sent, and
// the test plays the peer: it completes connects, delivers data and closes.
class MemorySocket : public Socket {
public:
    int state() const override { return m_state; }
    void connect(const std::string& host, int port) override;
    void connectEncrypted(const std::string& host, int port,
                          const std::vector<std::string>& trustedFingerprints) override;
    void listen() override;
    void accept(int requestId) override;
    void sendData(std::string_view bytes) override;
    std::string getData() override;
    void close() override;
    int localPort() const override { return m_localPort; }
    void setLocalPort(int port) override { m_localPort = port; }
    std::string localHostName() const override { return "localhost"; }
    std::string localIP() const override { return "127.0.0.1"; }

    // The peer's side.
    void completeConnect();                // connected, Connect event
    void receive(std::string_view bytes);  // data waiting, DataArrival event
    void peerClose();                      // closed, Close event
    // An Error event, the state as it is (a connection that breaks reports one before its
    // Close event).
    void peerError(int code, const std::string& description) { raiseError(code, description); }
    void requestConnection(int requestId); // ConnectionRequest event
    // The certificate of an encrypted connection was refused: closed, CertificateRefused event.
    void refuseCertificate(const CertificateRefusal& refusal);
    void setState(int state) { m_state = state; }

    const std::string& sent() const { return m_sent; }
    void clearSent() { m_sent.clear(); }
    const std::string& host() const { return m_host; }
    int port() const { return m_port; }
    // Whether the last connection asked for was encrypted, and the fingerprints it trusted.
    bool encrypted() const { return m_encrypted; }
    const std::vector<std::string>& trustedFingerprints() const { return m_trusted; }
    int acceptedRequest() const { return m_acceptedRequest; }
    int closeCalls() const { return m_closeCalls; }

private:
    int m_state = Closed;
    int m_localPort = 0;
    int m_port = 0;
    int m_acceptedRequest = -1;
    int m_closeCalls = 0;
    bool m_encrypted = false;
    std::vector<std::string> m_trusted;
    std::string m_host;
    std::string m_sent;
    std::string m_waiting;
};

class MemorySocketFactory : public SocketFactory {
public:
    std::unique_ptr<Socket> create() override;
    // Every socket made so far, in order of creation (they may since have been destroyed).
    const std::vector<MemorySocket*>& created() const { return m_created; }

private:
    std::vector<MemorySocket*> m_created;
};

} // namespace parlox::platform
