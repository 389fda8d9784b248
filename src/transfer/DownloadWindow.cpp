#include "transfer/DownloadWindow.h"

#include "transfer/Acknowledgement.h"
#include "transfer/SizeTexts.h"
#include "transfer/TransferTexts.h"

#include <algorithm>

namespace parlox::transfer {

using Text = TransferView::Text;

DownloadWindow::DownloadWindow(DownloadView& view, std::unique_ptr<platform::Socket> socket,
                               std::unique_ptr<platform::Timer> silenceTimer,
                               platform::FileSystem& files, TransferHost& host,
                               std::filesystem::path downloads)
    : TransferWindow(std::move(socket), std::move(silenceTimer), files, FoldedHeight,
                     UnfoldedHeight),
      m_view(view), m_host(host), m_downloads(std::move(downloads)) {}

void DownloadWindow::start(const DccOffer& offer) {
    m_offer = offer;
    // Another download may be writing a file of this name: this one gets a name of its own.
    m_name.emplace(m_host.downloadNames().hold(m_downloads, offer.plainName));
    m_savePath = m_name->path();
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
    m_view.frame().setCaption(texts::DownloadCaption + offer.nick);
    setFoldedSize();
    m_view.frame().show();
    downloadnow();
}

void DownloadWindow::downloadnow() {
    if (socket().state() != platform::Socket::Closed)
        socket().close();
    stopWatchingSilence();
    m_stage = Stage::Connecting;
    socket().connect(m_offer.address, m_offer.port);
}

void DownloadWindow::onConnect() {
    if (m_stage != Stage::Connecting || !openFile())
        return;
    const std::uint64_t length = file()->length();
    if (length == 0) {
        startReceiving();
        return;
    }
    if (length == m_offer.size) {
        m_host.tell(texts::SameSizeExists);
        endAndClose();
        return;
    }
    // A file shorter than the offer is most likely an earlier broken download; a longer one
    // would keep its old tail behind the new bytes. Either is overwritten only when the user
    // says so; data that arrives meanwhile waits on the connection, and the sender's silence
    // while the user thinks is not counted.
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
    closeFile();
    files().remove(m_savePath);
    if (!openFile())
        return;
    startReceiving();
    takeData();
}

void DownloadWindow::startReceiving() {
    m_stage = Stage::Receiving;
    watchSilence();
}

bool DownloadWindow::openFile() {
    if (files().makeFolder(m_downloads))
        setFile(files().openForWriting(m_savePath));
    if (!file())
        cannotWrite();
    return file() != nullptr;
}

void DownloadWindow::onDataArrival() {
    if (m_stage == Stage::Receiving)
        takeData();
}

void DownloadWindow::takeData() {
    // Everything waiting is taken, a slice at a time, each written before the next is taken. A
    // sender faster than the disk fills the socket's bounded buffer, which then reads nothing
    // more from the network until this has taken it.
    bool wrote = false;
    bool beyond = false;
    for (std::size_t taken = 0; taken < ReadLimit && !beyond;) {
        std::string bytes = socket().getData();
        if (bytes.empty())
            break;
        taken += bytes.size();
        // The file holds the announced size and no more: what comes beyond it ends the
        // transfer. An offer of size 0 announces no size, so all of it is written.
        beyond = m_offer.size != 0 && bytes.size() > m_offer.size - m_received;
        if (beyond)
            bytes.resize(static_cast<std::size_t>(m_offer.size - m_received));
        if (bytes.empty())
            continue;
        if (!write(bytes))
            return;
        wrote = true;
    }
    if (wrote)
        showAndAcknowledge();
    if (beyond) {
        m_view.setText(Text::Percent,
                       texts::SentMore + std::to_string(m_offer.size) + texts::SentMoreEnd);
        end();
    }
}

bool DownloadWindow::write(const std::string& bytes) {
    // Bytes count as received once the system has taken them: a buffered write succeeds on a
    // full disk, and only the flush says so.
    if (!file()->write(bytes) || !file()->flush()) {
        cannotWrite();
        return false;
    }
    m_received += bytes.size();
    return true;
}

void DownloadWindow::showAndAcknowledge() {
    m_view.setText(Text::Percent, percentOf(m_received, m_offer.size) + texts::PercentCompleted);
    m_view.setText(Text::Progress,
                   texts::Received + std::to_string(m_received) + texts::OutOf + m_offer.sizeText);
    // An offer of size 0 keeps its bar empty.
    m_view.setProgress(std::min(m_received, m_offer.size), m_offer.size);
    m_view.setText(Text::Received, texts::Recieved + singleText(m_received));
    socket().sendData(acknowledgement(file()->length(), m_offer.size));
    if (m_received == m_offer.size) {
        m_view.setText(Text::Received, texts::TransferComplete);
        m_view.frame().setCaption(texts::DownloadCompleteCaption + m_offer.nick);
    }
}

void DownloadWindow::cannotWrite() {
    const bool full = file() && file()->diskFull();
    m_view.setText(Text::Percent, texts::CannotWrite +
                                      (full ? std::string(texts::DiskFull) : m_savePath.string()));
    end();
}

void DownloadWindow::onConnectionEnded() {
    // A sender that goes away before the whole file came leaves what came on disk, and the
    // window says how much that is.
    if (m_stage == Stage::Receiving && m_received < m_offer.size)
        m_view.setText(Text::Percent, connectionLostText(m_received, m_offer.size));
    closeFile();
    m_name.reset();
    m_stage = Stage::Ended;
}

void DownloadWindow::onSilence() {
    if (m_stage != Stage::Receiving)
        return;
    if (m_received < m_offer.size)
        m_view.setText(Text::Percent, silenceText(m_received, m_offer.size));
    end();
}

void DownloadWindow::end() {
    TransferWindow::end();
    m_name.reset();
    m_stage = Stage::Ended;
}

void DownloadWindow::endAndClose() {
    end();
    m_view.frame().hide();
    m_view.close();
}

void DownloadWindow::openFolderClicked() {
    files().makeFolder(m_downloads);
    m_host.openInDesktop(m_downloads);
}

void DownloadWindow::openFileClicked() {
    m_host.openInDesktop(m_savePath);
}

} // namespace parlox::transfer
