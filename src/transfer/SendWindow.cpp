#include "transfer/SendWindow.h"

#include "transfer/DccAddress.h"
#include "transfer/SizeTexts.h"
#include "transfer/TransferTexts.h"

#include <algorithm>

namespace parlox::transfer {

using Text = TransferView::Text;

SendWindow::SendWindow(SendView& view, std::unique_ptr<platform::Socket> socket,
                       std::unique_ptr<platform::Timer> silenceTimer, platform::FileSystem& files,
                       SendTable& table)
    : TransferWindow(std::move(socket), std::move(silenceTimer), files, FoldedHeight,
                     UnfoldedHeight),
      m_view(view), m_table(table) {}

int SendWindow::start(int slot) {
    const SendEntry* entry = m_table.entry(slot);
    if (!entry || m_stage != Stage::Idle)
        return 0;
    m_slot = slot;
    m_entry = *entry;
    socket().setLocalPort(0);
    socket().listen();
    platform::WindowFrame& frame = m_view.frame();
    frame.setTag(texts::SendTag + std::to_string(slot));
    frame.setCaption(texts::SendCaption + m_entry.nick);
    setFoldedSize();
    m_view.setProgress(0, m_entry.size);
    m_view.setFinished(false);
    const bool listening = socket().state() == platform::Socket::Listening;
    if (listening) {
        m_stage = Stage::Waiting;
        m_view.setText(Text::Status, texts::Waiting);
    } else {
        fail(texts::CannotListen + m_listenError);
    }
    frame.bringToFront();
    frame.show();
    return listening ? socket().localPort() : 0;
}

void SendWindow::onConnectionRequest(int requestId) {
    // One offer serves exactly one connection.
    if (m_stage != Stage::Waiting)
        return;
    m_view.setText(Text::Nick, m_entry.nick);
    // The program's own address, as it was offered.
    m_view.setText(Text::Address, dccaddress(m_entry.address));
    m_view.setText(Text::Progress, texts::SentStart + std::to_string(m_entry.size));
    if (socket().state() != platform::Socket::Closed)
        socket().close();
    socket().accept(requestId);
    m_view.setText(Text::Status, texts::Accepted);
    m_view.setText(Text::Status, texts::Established);
    m_view.setText(Text::Status, texts::Sending);
    setFile(files().openForReading(m_entry.path));
    if (!file()) {
        fail(texts::CannotRead + m_entry.path.string());
        return;
    }
    m_stage = Stage::Sending;
    m_acknowledgements = AcknowledgementReader(m_entry.size);
    // The receiver has connected: from now on it must keep taking bytes or acknowledging them.
    // Until it connects the offer waits, as long as the window stays open.
    watchSilence();
    sendNextBlock();
}

void SendWindow::sendNextBlock() {
    // The size offered is what the receiver waits for: a file that has grown since is sent as
    // far as that size, one that has shrunk fails below.
    const std::size_t length =
        static_cast<std::size_t>(std::min<std::uint64_t>(BlockLength, m_entry.size - m_sent));
    if (length == 0)
        return;
    std::string block = file()->read(length);
    if (block.size() != length) {
        fail(texts::CannotRead + m_entry.path.string());
        return;
    }
    m_sent += length;
    socket().sendData(block);
}

void SendWindow::onDataArrival() {
    // The acknowledgements pace the blocks: one block for each arrival, however many it holds.
    std::string bytes = socket().getData();
    if (m_stage != Stage::Sending && m_stage != Stage::Sent)
        return;
    m_acknowledgements.take(bytes, m_sent);
    // A receiver cannot have more than was sent to it: such a count acknowledges nothing.
    if (m_acknowledgements.acknowledged() > m_sent) {
        fail(texts::OddAcknowledgement + std::to_string(m_acknowledgements.acknowledged()) +
             texts::OddAcknowledgementOf + std::to_string(m_sent) + texts::OddAcknowledgementEnd);
        return;
    }
    if (m_stage == Stage::Sending) {
        if (m_sent < m_entry.size)
            m_view.setProgress(m_sent, m_entry.size);
        sendNextBlock();
    }
    completeWhenReceived();
}

void SendWindow::onSendComplete() {
    if (m_stage != Stage::Sending)
        return;
    m_view.setText(Text::Progress, texts::Sent + std::to_string(m_sent) + texts::SentOutOf +
                                       std::to_string(m_entry.size));
    m_view.setText(Text::Status,
                   texts::Sending + percentOf(m_sent, m_entry.size) + texts::PercentSent);
    if (m_sent == m_entry.size)
        markHandedOver();
    completeWhenReceived();
}

void SendWindow::markHandedOver() {
    m_stage = Stage::Sent;
    closeFile();
    m_view.setProgress(m_entry.size, m_entry.size);
}

bool SendWindow::wholeFileAcknowledged() const {
    return m_acknowledgements.acknowledged() == m_entry.size;
}

void SendWindow::completeWhenReceived() {
    // Closing drops whatever the socket still holds, so the connection stays open until every
    // byte has left it, however early the receiver counts the whole file.
    if (m_stage == Stage::Sent && wholeFileAcknowledged())
        complete();
}

void SendWindow::complete() {
    m_view.setText(Text::Status, texts::SentTo + m_entry.nick);
    m_view.setFinished(true);
    end();
}

void SendWindow::onError(const std::string& description) {
    switch (m_stage) {
    case Stage::Idle:
        m_listenError = description; // listen() reports its failure here
        break;
    case Stage::Waiting:
        fail(texts::CannotListen + description);
        break;
    default:
        onConnectionEnded();
    }
}

void SendWindow::onConnectionEnded() {
    if (m_stage != Stage::Sending && m_stage != Stage::Sent)
        return;
    // A receiver that counted the whole file had every byte, whether or not the socket had said
    // it took the last of them.
    if (wholeFileAcknowledged() && m_sent == m_entry.size) {
        complete();
        return;
    }
    fail(connectionLostText(m_acknowledgements.acknowledged(), m_entry.size));
}

void SendWindow::onSilence() {
    if (m_stage == Stage::Sending || m_stage == Stage::Sent)
        fail(silenceText(m_acknowledgements.acknowledged(), m_entry.size));
}

void SendWindow::fail(const std::string& text) {
    m_view.setText(Text::Status, text);
    m_view.setFinished(true);
    end();
}

void SendWindow::end() {
    TransferWindow::end();
    m_stage = Stage::Ended;
}

void SendWindow::windowClosed() {
    TransferWindow::windowClosed();
    if (!m_released && m_slot != 0)
        m_table.release(m_slot);
    m_released = true;
}

} // namespace parlox::transfer
