#pragma once

#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/Socket.h"
#include "platform/Timer.h"
#include "transfer/SilenceWatch.h"
#include "transfer/TransferView.h"

#include <memory>
#include <string>

namespace parlox::transfer {

// What the download and sending windows share: the data connection and the file they own (both
// close when the window closes), the socket's events handed to the window, the watch for a
// silent peer, closing, folding and minimising on focus loss. The connection holds at most
// ReadLimit bytes received and not yet taken, so a peer that sends faster than the file takes
// its bytes is slowed down instead of filling memory.
class TransferWindow {
public:
    // The window's width in twips; its heights folded and unfolded are its own.
    static constexpr int Width = 5610;
    static constexpr std::size_t ReadLimit = 1024 * 1024;

    virtual ~TransferWindow();
    TransferWindow(const TransferWindow&) = delete;
    TransferWindow& operator=(const TransferWindow&) = delete;

    // The window's controls.
    void closeClicked();         // ends the transfer and closes the window
    virtual void windowClosed(); // the window closed in any way: ends the transfer
    void unfold();               // Picture1
    void fold();                 // Picture2
    void focusLost();            // the window minimises itself

    platform::Socket& socket() { return *m_socket; }

protected:
    // `silenceTimer` paces the watch for a silent peer.
    TransferWindow(std::unique_ptr<platform::Socket> socket,
                   std::unique_ptr<platform::Timer> silenceTimer, platform::FileSystem& files,
                   int foldedHeight, int unfoldedHeight);

    virtual TransferView& view() = 0;

    // The socket's events; a window overrides those it expects.
    virtual void onConnect() {}
    virtual void onConnectionRequest(int) {}
    virtual void onDataArrival() = 0;
    virtual void onSendComplete() {}
    // The peer closed the connection, or it failed.
    virtual void onConnectionEnded() = 0;
    virtual void onError(const std::string&) { onConnectionEnded(); }
    // Nothing came or went for SilenceWatch::Minutes while the silence was watched.
    virtual void onSilence() = 0;

    // Watching for a silent peer starts afresh, or stops; any byte that comes or goes, and the
    // connection being made, count as traffic. It stops when the connection ends.
    void watchSilence() { m_silence.start(); }
    void stopWatchingSilence() { m_silence.stop(); }

    // Ends the transfer: the connection and the file close.
    virtual void end();
    // Gives the window its width and folded height.
    void setFoldedSize();

    platform::FileSystem& files() { return m_files; }
    // The open file; null before it opens and once it has closed.
    platform::File* file() { return m_file.get(); }
    void setFile(std::unique_ptr<platform::File> file) { m_file = std::move(file); }
    void closeFile() { m_file.reset(); }

private:
    void setHeight(int height);

    std::unique_ptr<platform::Socket> m_socket;
    platform::FileSystem& m_files;
    std::unique_ptr<platform::File> m_file;
    SilenceWatch m_silence;
    int m_foldedHeight;
    int m_unfoldedHeight;
};

} // namespace parlox::transfer
