/*
 * Implements the test socket. The program's calls only set state and record what was asked. The
 * peer-side calls set the new state before raising their event, so handlers already see it.
 */
#include "platform/memory/MemorySocket.h"

namespace parlox::platform {

void MemorySocket::connect(const std::string& host, int port) {
    m_host = host;
    m_port = port;
    m_encrypted = false;
    // Clears what an earlier encrypted connect left. connectEncrypted comes through here and then
    // sets both again.
    m_trusted.clear();
    m_state = Connecting;
}

void MemorySocket::connectEncrypted(const std::string& host, int port,
                                    const std::vector<std::string>& trustedFingerprints) {
    connect(host, port);
    m_encrypted = true;
    m_trusted = trustedFingerprints;
}

void MemorySocket::refuseCertificate(const CertificateRefusal& refusal) {
    m_state = Closed;
    raiseCertificateRefused(refusal);
}

void MemorySocket::listen() {
    m_state = Listening;
}

void MemorySocket::accept(int requestId) {
    m_acceptedRequest = requestId;
    m_state = Connected;
}

void MemorySocket::sendData(std::string_view bytes) {
    m_sent.append(bytes);
}

std::string MemorySocket::getData() {
    std::string data;
    // Swapping empties the buffer, so a second call with no new data returns an empty string.
    data.swap(m_waiting);
    return data;
}

void MemorySocket::close() {
    ++m_closeCalls;
    m_state = Closed;
    // Bytes not yet taken by getData are dropped.
    m_waiting.clear();
}

void MemorySocket::completeConnect() {
    m_state = Connected;
    raiseConnect();
}

void MemorySocket::receive(std::string_view bytes) {
    m_waiting.append(bytes);
    // The event reports all bytes waiting, not just these. For example, receiving 3 and then 4
    // bytes without a getData reports 3, then 7.
    raiseDataArrival(m_waiting.size());
}

void MemorySocket::peerClose() {
    m_state = Closed;
    raiseClose();
}

void MemorySocket::requestConnection(int requestId) {
    raiseConnectionRequest(requestId);
}

std::unique_ptr<Socket> MemorySocketFactory::create() {
    auto socket = std::make_unique<MemorySocket>();
    // Only a raw pointer is kept. The caller owns the socket, so the entry outlives it if it is
    // destroyed.
    m_created.push_back(socket.get());
    return socket;
}

} // namespace parlox::platform
