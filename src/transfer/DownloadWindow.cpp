#include "transfer/DownloadWindow.h"

#include "transfer/Acknowledgement.h"
#include "transfer/SizeTexts.h"
#include "transfer/TransferTexts.h"

#include <algorithm>

namespace parlox::transfer {

using Text = DownloadView::Text;

DownloadWindow::DownloadWindow(DownloadView& view, std::unique_ptr<platform::Socket> socket,
                               platform::FileSystem& files, TransferHost& host,
                               std::filesystem::path downloads)
    : m_view(view), m_socket(std::move(socket)), m_files(files), m_host(host),
      m_downloads(std::move(downloads)) {
    platform::Socket::Handlers handlers;
    handlers.onConnect = [this] { onConnect(); };
    handlers.onDataArrival = [this](std::size_t) { onDataArrival(); };
    handlers.onClose = [this] { onEnded(); };
    handlers.onError = [this](int, const std::string&) { onEnded(); };
    m_socket->setHandlers(std::move(handlers));
}

DownloadWindow::~DownloadWindow() {
    m_socket->setHandlers({});
    m_socket->close();
}

void DownloadWindow::start(const DccOffer& offer) {
    m_offer = offer;
    m_savePath = m_downloads / offer.plainName;
    m_view.setText(Text::File, offer.plainName);
    m_view.setText(Text::Address, offer.address + ":" + offer.portText);
    m_view.setText(Text::Size, texts::SizeLine + windowSize(offer.size));
    m_view.setText(Text::Nick, offer.nick);
    m_view.setText(Text::Percent, texts::PercentStart);
    m_view.setText(Text::Progress,
                   texts::Received + std::string("0") + texts::OutOf + offer.sizeText);
    m_view.setText(Text::Received, texts::Recieved + std::string("0"));
    m_view.setText(Text::SavePath, m_savePath.string());
    m_view.setProgress(0, offer.size);
    platform::WindowFrame& frame = m_view.frame();
    frame.setCaption(texts::DownloadCaption + offer.nick);
    platform::TwipsRect geometry = frame.geometry();
    geometry.width = Width;
    geometry.height = FoldedHeight;
    frame.setGeometry(geometry);
    frame.show();
    downloadnow();
}

void DownloadWindow::downloadnow() {
    if (m_socket->state() != platform::Socket::Closed)
        m_socket->close();
    m_stage = Stage::Connecting;
    m_socket->connect(m_offer.address, m_offer.port);
}

void DownloadWindow::onConnect() {
    if (m_stage != Stage::Connecting || !openFile())
        return;
    const std::uint64_t length = m_file->length();
    if (length == 0) {
        m_stage = Stage::Receiving;
        return;
    }
    if (length == m_offer.size) {
        m_host.tell(texts::SameSizeExists);
        endAndClose();
        return;
    }
    // A file shorter than the offer is most likely an earlier broken download; a longer one
    // would keep its old tail behind the new bytes. Either is overwritten only when the user
    // says so; data that arrives meanwhile waits on the connection.
    m_stage = Stage::Deciding;
    m_view.ask(length < m_offer.size ? texts::SmallerExists : texts::LargerExists,
               [this](bool yes) { overwriteAnswered(yes); });
}

void DownloadWindow::overwriteAnswered(bool yes) {
    if (m_stage != Stage::Deciding)
        return;
    if (!yes) {
        endAndClose();
        return;
    }
    m_file.reset();
    m_files.remove(m_savePath);
    if (!openFile())
        return;
    m_stage = Stage::Receiving;
    takeData();
}

bool DownloadWindow::openFile() {
    if (m_files.makeFolder(m_downloads))
        m_file = m_files.openForWriting(m_savePath);
    if (!m_file)
        cannotWrite();
    return m_file != nullptr;
}

void DownloadWindow::onDataArrival() {
    if (m_stage == Stage::Receiving)
        takeData();
}

void DownloadWindow::takeData() {
    std::string bytes = m_socket->getData();
    if (bytes.empty())
        return;
    m_received += bytes.size();
    m_view.setText(Text::Percent, percentOf(m_received, m_offer.size) + texts::PercentCompleted);
    m_view.setText(Text::Progress,
                   texts::Received + std::to_string(m_received) + texts::OutOf + m_offer.sizeText);
    // More data than announced is still written and acknowledged; the bar stays full.
    m_view.setProgress(std::min(m_received, m_offer.size), m_offer.size);
    m_view.setText(Text::Received, texts::Recieved + singleText(m_received));
    if (!m_file->write(bytes)) {
        cannotWrite();
        return;
    }
    m_socket->sendData(acknowledgement(m_file->length(), m_offer.size));
    if (m_received == m_offer.size) {
        m_view.setText(Text::Received, texts::TransferComplete);
        m_view.frame().setCaption(texts::DownloadCompleteCaption + m_offer.nick);
    }
}

void DownloadWindow::cannotWrite() {
    m_view.setText(Text::Percent, texts::CannotWrite + m_savePath.string());
    end();
}

void DownloadWindow::onEnded() {
    // A sender that goes away before the whole file came leaves what came on disk, and the
    // window says how much that is.
    if (m_stage == Stage::Receiving && m_received < m_offer.size)
        m_view.setText(Text::Percent, connectionLostText(m_received, m_offer.size));
    m_file.reset();
    m_stage = Stage::Ended;
}

void DownloadWindow::end() {
    m_socket->close();
    m_file.reset();
    m_stage = Stage::Ended;
}

void DownloadWindow::endAndClose() {
    end();
    m_view.frame().hide();
    m_view.close();
}

void DownloadWindow::closeClicked() {
    end();
    m_view.close();
}

void DownloadWindow::windowClosed() {
    end();
}

void DownloadWindow::openFolderClicked() {
    m_files.makeFolder(m_downloads);
    m_host.openInDesktop(m_downloads);
}

void DownloadWindow::openFileClicked() {
    m_host.openInDesktop(m_savePath);
}

void DownloadWindow::setHeight(int height) {
    platform::TwipsRect geometry = m_view.frame().geometry();
    geometry.height = height;
    m_view.frame().setGeometry(geometry);
}

void DownloadWindow::unfold() {
    setHeight(UnfoldedHeight);
}

void DownloadWindow::fold() {
    setHeight(FoldedHeight);
}

void DownloadWindow::focusLost() {
    m_view.frame().setShowState(platform::ShowState::Minimized);
}

} // namespace parlox::transfer
