#include "transfer/SendWindow.h"

#include "transfer/DccAddress.h"
#include "transfer/SizeTexts.h"
#include "transfer/TransferTexts.h"

#include <algorithm>

namespace parlox::transfer {

using Text = SendView::Text;

SendWindow::SendWindow(SendView& view, std::unique_ptr<platform::Socket> socket,
                       platform::FileSystem& files, SendTable& table)
    : m_view(view), m_socket(std::move(socket)), m_files(files), m_table(table) {
    platform::Socket::Handlers handlers;
    handlers.onConnectionRequest = [this](int id) { onConnectionRequest(id); };
    handlers.onDataArrival = [this](std::size_t) { onDataArrival(); };
    handlers.onSendComplete = [this] { onSendComplete(); };
    handlers.onClose = [this] { onConnectionEnded(); };
    handlers.onError = [this](int, const std::string& description) { onError(description); };
    m_socket->setHandlers(std::move(handlers));
}

SendWindow::~SendWindow() {
    m_socket->setHandlers({});
    m_socket->close();
}

int SendWindow::start(int slot) {
    const SendEntry* entry = m_table.entry(slot);
    if (!entry || m_stage != Stage::Idle)
        return 0;
    m_slot = slot;
    m_entry = *entry;
    m_socket->setLocalPort(0);
    m_socket->listen();
    platform::WindowFrame& frame = m_view.frame();
    frame.setTag(texts::SendTag + std::to_string(slot));
    frame.setCaption(texts::SendCaption + m_entry.nick);
    platform::TwipsRect geometry = frame.geometry();
    geometry.width = Width;
    geometry.height = FoldedHeight;
    frame.setGeometry(geometry);
    m_view.setProgress(0, m_entry.size);
    m_view.setFinished(false);
    const bool listening = m_socket->state() == platform::Socket::Listening;
    if (listening) {
        m_stage = Stage::Waiting;
        m_view.setText(Text::Status, texts::Waiting);
    } else {
        fail(texts::CannotListen + m_listenError);
    }
    frame.bringToFront();
    frame.show();
    return listening ? m_socket->localPort() : 0;
}

void SendWindow::onConnectionRequest(int requestId) {
    // One offer serves exactly one connection.
    if (m_stage != Stage::Waiting)
        return;
    m_view.setText(Text::Nick, m_entry.nick);
    // The program's own address, as it was offered.
    m_view.setText(Text::Address, dccaddress(m_entry.address));
    m_view.setText(Text::Progress, texts::SentStart + std::to_string(m_entry.size));
    if (m_socket->state() != platform::Socket::Closed)
        m_socket->close();
    m_socket->accept(requestId);
    m_view.setText(Text::Status, texts::Accepted);
    m_view.setText(Text::Status, texts::Established);
    m_view.setText(Text::Status, texts::Sending);
    m_file = m_files.openForReading(m_entry.path);
    if (!m_file) {
        fail(texts::CannotRead + m_entry.path.string());
        return;
    }
    m_stage = Stage::Sending;
    m_acknowledgements = AcknowledgementReader(m_entry.size);
    sendNextBlock();
}

void SendWindow::sendNextBlock() {
    // The size offered is what the receiver waits for: a file that has grown since is sent as
    // far as that size, one that has shrunk fails below.
    const std::size_t length =
        static_cast<std::size_t>(std::min<std::uint64_t>(BlockLength, m_entry.size - m_sent));
    if (length == 0)
        return;
    std::string block = m_file->read(length);
    if (block.size() != length) {
        fail(texts::CannotRead + m_entry.path.string());
        return;
    }
    m_sent += length;
    m_socket->sendData(block);
}

void SendWindow::onDataArrival() {
    // The acknowledgements pace the blocks: one block for each arrival, however many it holds.
    std::string bytes = m_socket->getData();
    if (m_stage != Stage::Sending && m_stage != Stage::Sent)
        return;
    m_acknowledgements.take(bytes, m_sent);
    if (m_stage == Stage::Sending) {
        if (m_sent < m_entry.size)
            m_view.setProgress(m_sent, m_entry.size);
        sendNextBlock();
        // The receiver's acknowledgement of the last block may come before its SendComplete.
        if (m_stage == Stage::Sending && m_sent == m_entry.size && wholeFileAcknowledged())
            markSent();
    }
    closeWhenReceived();
}

void SendWindow::onSendComplete() {
    if (m_stage != Stage::Sending)
        return;
    m_view.setText(Text::Progress, texts::Sent + std::to_string(m_sent) + texts::SentOutOf +
                                       std::to_string(m_entry.size));
    m_view.setText(Text::Status,
                   texts::Sending + percentOf(m_sent, m_entry.size) + texts::PercentSent);
    if (m_sent == m_entry.size)
        markSent();
    closeWhenReceived();
}

void SendWindow::markSent() {
    m_stage = Stage::Sent;
    m_view.setText(Text::Status, texts::SentTo + m_entry.nick);
    m_view.setFinished(true);
    m_file.reset();
    m_view.setProgress(m_entry.size, m_entry.size);
}

bool SendWindow::wholeFileAcknowledged() const {
    return m_acknowledgements.acknowledged() >= m_entry.size;
}

void SendWindow::closeWhenReceived() {
    if (m_stage == Stage::Sent && wholeFileAcknowledged())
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
    if (wholeFileAcknowledged() && m_sent == m_entry.size) {
        end();
        return;
    }
    fail(connectionLostText(m_acknowledgements.acknowledged(), m_entry.size));
}

void SendWindow::fail(const std::string& text) {
    m_view.setText(Text::Status, text);
    m_view.setFinished(true);
    end();
}

void SendWindow::end() {
    m_socket->close();
    m_file.reset();
    m_stage = Stage::Ended;
}

void SendWindow::cancelClicked() {
    end();
    m_view.close();
}

void SendWindow::okClicked() {
    end();
    m_view.close();
}

void SendWindow::windowClosed() {
    end();
    if (!m_released && m_slot != 0)
        m_table.release(m_slot);
    m_released = true;
}

void SendWindow::setHeight(int height) {
    platform::TwipsRect geometry = m_view.frame().geometry();
    geometry.height = height;
    m_view.frame().setGeometry(geometry);
}

void SendWindow::unfold() {
    setHeight(UnfoldedHeight);
}

void SendWindow::fold() {
    setHeight(FoldedHeight);
}

void SendWindow::focusLost() {
    m_view.frame().setShowState(platform::ShowState::Minimized);
}

} // namespace parlox::transfer
