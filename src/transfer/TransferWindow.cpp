/*
 * Hands one socket's events to a transfer window's virtual handlers. A connect, arriving data and
 * a completed send count as traffic for the silence watch, and the watch stops when the connection
 * closes or fails. Ending closes the socket and the file, and folding changes only the frame's
 * height.
 */
#include "transfer/TransferWindow.h"

namespace parlox::transfer {

TransferWindow::TransferWindow(std::unique_ptr<platform::Socket> socket,
                               std::unique_ptr<platform::Timer> silenceTimer,
                               platform::FileSystem& files, int foldedHeight, int unfoldedHeight)
    : m_socket(std::move(socket)), m_files(files),
      m_silence(std::move(silenceTimer), [this] { onSilence(); }), m_foldedHeight(foldedHeight),
      m_unfoldedHeight(unfoldedHeight) {
    m_socket->setReadLimit(ReadLimit);
    // The handlers run only once construction is over, so they reach the window's overrides.
    platform::Socket::Handlers handlers;
    handlers.onConnect = [this] {
        // heard() runs before each override, so an override that calls watchSilence or
        // stopWatchingSilence has the last word.
        m_silence.heard();
        onConnect();
    };
    handlers.onConnectionRequest = [this](int id) { onConnectionRequest(id); };
    handlers.onDataArrival = [this](std::size_t) {
        m_silence.heard();
        onDataArrival();
    };
    handlers.onSendComplete = [this] {
        m_silence.heard();
        onSendComplete();
    };
    handlers.onClose = [this] {
        // The watch stops before onConnectionEnded, so no silence is reported for a connection
        // that is already over.
        m_silence.stop();
        onConnectionEnded();
    };
    handlers.onError = [this](int, const std::string& description) {
        m_silence.stop();
        onError(description);
    };
    m_socket->setHandlers(std::move(handlers));
}

TransferWindow::~TransferWindow() {
    // The derived window's overrides are already destroyed here, so the handlers are cleared
    // before closing and no event raised by the close can reach them.
    m_socket->setHandlers({});
    m_socket->close();
}

void TransferWindow::end() {
    m_silence.stop();
    m_socket->close();
    m_file.reset();
}

void TransferWindow::closeClicked() {
    end();
    view().close();
}

void TransferWindow::windowClosed() {
    end();
}

void TransferWindow::setFoldedSize() {
    platform::WindowFrame& frame = view().frame();
    platform::TwipsRect geometry = frame.geometry();
    geometry.width = Width;
    geometry.height = m_foldedHeight;
    frame.setGeometry(geometry);
}

void TransferWindow::setHeight(int height) {
    platform::TwipsRect geometry = view().frame().geometry();
    geometry.height = height;
    view().frame().setGeometry(geometry);
}

void TransferWindow::unfold() {
    setHeight(m_unfoldedHeight);
}

void TransferWindow::fold() {
    setHeight(m_foldedHeight);
}

void TransferWindow::focusLost() {
    view().frame().setShowState(platform::ShowState::Minimized);
}

} // namespace parlox::transfer
