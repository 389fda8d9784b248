#pragma once

#include "platform/FileSystem.h"
#include "platform/Socket.h"
#include "transfer/AcknowledgementReader.h"
#include "transfer/SendTable.h"
#include "transfer/SendView.h"
#include "transfer/TransferWindow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace parlox::transfer {

// The sending window ("frmnet"): listens for the receiver of one offer, accepts it (and nobody
// after it), then sends the file in blocks of 2048 bytes, the first at once and then one for
// every arrival of acknowledgements, reading each block from the file just before it goes.
// The file was sent once every byte has been handed over to the socket and the receiver has
// acknowledged the whole file; until then the connection stays open, so that no byte still on
// its way is cut off. A receiver that leaves before it has the whole file, one that
// acknowledges more than was sent to it, one silent for a few minutes (neither taking bytes
// nor acknowledging them), or a file that cannot be read, is told in the status line. The
// window owns its socket and its file; both close with it.
class SendWindow : public TransferWindow {
public:
    // Window heights in twips: it opens folded (the status line and the progress bar) and
    // unfolds to show the "Info:" frame.
    static constexpr int FoldedHeight = 1560;
    static constexpr int UnfoldedHeight = 3975;
    static constexpr std::size_t BlockLength = 2048;

    enum class Stage {
        Idle,    // not started
        Waiting, // listening for the receiver
        Sending,
        Sent,  // every byte handed over; waiting for the receiver to acknowledge the last ones
        Ended, // the connection is closed: the file arrived, the transfer failed or was cancelled
    };

    SendWindow(SendView& view, std::unique_ptr<platform::Socket> socket,
               std::unique_ptr<platform::Timer> silenceTimer, platform::FileSystem& files,
               SendTable& table);

    // Listens for the receiver of the slot's send on a port the system chooses and shows the
    // window waiting for it. Returns the port; 0 when it cannot listen, which the window says.
    int start(int slot);

    // The window closed in any way: ends the transfer, frees the slot.
    void windowClosed() override;

    Stage stage() const { return m_stage; }
    int slot() const { return m_slot; }
    std::uint64_t sent() const { return m_sent; }
    std::uint64_t acknowledged() const { return m_acknowledgements.acknowledged(); }

private:
    TransferView& view() override { return m_view; }
    void onConnectionRequest(int requestId) override;
    void onDataArrival() override;
    void onSendComplete() override;
    void onError(const std::string& description) override;
    void onConnectionEnded() override;
    void onSilence() override;
    // `SendFile`: reads the next block, at most 2048 bytes, and sends it; nothing once the
    // whole file has been handed over.
    void sendNextBlock();
    // Every byte handed over to the socket: the file closes, the bar is full.
    void markHandedOver();
    // Completes the transfer once every byte was handed over and acknowledged.
    void completeWhenReceived();
    // The success texts, OK in place of Cancel, the connection closed.
    void complete();
    bool wholeFileAcknowledged() const;
    void fail(const std::string& text);
    void end() override;

    SendView& m_view;
    SendTable& m_table;
    int m_slot = 0;
    SendEntry m_entry;
    Stage m_stage = Stage::Idle;
    std::uint64_t m_sent = 0;
    AcknowledgementReader m_acknowledgements{0};
    std::string m_listenError;
    bool m_released = false;
};

} // namespace parlox::transfer
