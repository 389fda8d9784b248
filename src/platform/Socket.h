#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace parlox::platform {

// Why an encrypted connection's server certificate was not accepted: the reasons as the TLS
// library words them ("The certificate is self-signed, and untrusted", "The certificate has
// expired", ...), joined by "; ", and the certificate's SHA-256 fingerprint as upper-case hex
// pairs joined by ":".
struct CertificateRefusal {
    std::string reasons;
    std::string fingerprint;
};

// The event-driven TCP socket object every connection of the program uses: the server
// connection, the ident responder and the DCC transfers. Everything happens on the one
// user-interface thread; events are delivered between other events.
class Socket {
public:
    // Socket states, read as numbers by callers.
    static constexpr int Closed = 0;
    static constexpr int Listening = 2;
    static constexpr int Resolving = 4;
    static constexpr int Connecting = 6;
    static constexpr int Connected = 7;
    static constexpr int Failed = 9;

    struct Handlers {
        std::function<void()> onConnect;
        std::function<void(std::size_t bytesTotal)> onDataArrival;
        std::function<void(int requestId)> onConnectionRequest;
        std::function<void()> onClose;
        std::function<void()> onSendComplete;
        std::function<void(int number, const std::string& description)> onError;
        // An encrypted connection's certificate was refused; the socket is closed already and
        // no Error event follows.
        std::function<void(const CertificateRefusal& refusal)> onCertificateRefused;
    };

    virtual ~Socket() = default;

    virtual int state() const = 0;
    // Starts an outgoing connection; the Connect event reports completion.
    virtual void connect(const std::string& host, int port) = 0;
    // Starts an encrypted connection (TLS). The Connect event comes once the handshake is
    // done; nothing is sent before it, and nothing ever goes out unencrypted. The server's
    // certificate must verify against the system's certificates and name the host, or have
    // one of `trustedFingerprints` (as in CertificateRefusal); otherwise the connection is
    // closed and the CertificateRefused event tells why.
    virtual void connectEncrypted(const std::string& host, int port,
                                  const std::vector<std::string>& trustedFingerprints) = 0;
    // Listens on the local port (0 lets the system choose; localPort() then reads it back).
    virtual void listen() = 0;
    // Accepts the pending connection announced by a ConnectionRequest event.
    virtual void accept(int requestId) = 0;
    // Queues bytes for sending; returns at once. No terminator is added.
    virtual void sendData(std::string_view bytes) = 0;
    // Takes the bytes received so far. A socket may hand a large arrival on in slices, one per
    // DataArrival event, so that other events are handled between them; nothing is lost or
    // reordered, and every byte is handed on before the Close event. Bytes a take leaves waiting
    // raise another DataArrival event, so none waits for the peer to send more.
    virtual std::string getData() = 0;
    // Holds at most `bytes` received and not yet taken (0: no limit, the default). Once that
    // much waits, the socket reads no more from the network until some is taken, which slows a
    // fast peer down to the program's pace instead of filling memory. A socket that keeps no
    // such store of its own ignores it.
    virtual void setReadLimit(std::size_t bytes) { (void)bytes; }
    // Closes; harmless on a closed socket.
    virtual void close() = 0;
    // Closes once the bytes queued for sending have gone out (waiting a moment at most), as a
    // goodbye line must reach the peer; raises no events.
    virtual void closeAfterSending() { close(); }

    virtual int localPort() const = 0;
    virtual void setLocalPort(int port) = 0;
    virtual std::string localHostName() const = 0;
    virtual std::string localIP() const = 0;

    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

protected:
    void raiseConnect() { call(m_handlers.onConnect); }
    void raiseDataArrival(std::size_t total) { call(m_handlers.onDataArrival, total); }
    void raiseConnectionRequest(int id) { call(m_handlers.onConnectionRequest, id); }
    void raiseClose() { call(m_handlers.onClose); }
    void raiseSendComplete() { call(m_handlers.onSendComplete); }
    void raiseError(int number, const std::string& text) { call(m_handlers.onError, number, text); }
    void raiseCertificateRefused(const CertificateRefusal& refusal) {
        call(m_handlers.onCertificateRefused, refusal);
    }

private:
    template <typename F, typename... A> static void call(const F& f, A&&... args) {
        if (f)
            f(std::forward<A>(args)...);
    }
    Handlers m_handlers;
};

// Creates socket objects. Request ids of ConnectionRequest events are numbered by the factory,
// so they are unique across every socket it made.
class SocketFactory {
public:
    virtual ~SocketFactory() = default;
    virtual std::unique_ptr<Socket> create() = 0;
};

} // namespace parlox::platform
