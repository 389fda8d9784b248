#pragma once

#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/Socket.h"
#include "transfer/DccOffer.h"
#include "transfer/DownloadView.h"
#include "transfer/TransferHost.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace parlox::transfer {

// The download window ("frmDCCFILE"): connects to the sender of an accepted offer, writes what
// arrives into a file of the downloads folder, acknowledges every arrival and shows the
// progress. It owns its data connection and its file; both close when the window closes.
class DownloadWindow {
public:
    // Window sizes in twips: folded (file, size, percent, progress bar) and unfolded.
    static constexpr int Width = 5610;
    static constexpr int FoldedHeight = 1840;
    static constexpr int UnfoldedHeight = 4410;

    enum class Stage {
        Idle,       // not started
        Connecting, // after downloadnow
        Deciding,   // connected; asking what to do with an existing file
        Receiving,
        Ended, // the file is closed: the sender closed, an error, a refusal or the window closed
    };

    DownloadWindow(DownloadView& view, std::unique_ptr<platform::Socket> socket,
                   platform::FileSystem& files, TransferHost& host,
                   std::filesystem::path downloads);
    ~DownloadWindow();
    DownloadWindow(const DownloadWindow&) = delete;
    DownloadWindow& operator=(const DownloadWindow&) = delete;

    // Fills the window for an accepted offer, shows it folded and connects to the sender.
    void start(const DccOffer& offer);
    // Connects to the sender's address and port, closing the connection first if it is open.
    void downloadnow();

    // The window's controls.
    void closeClicked();      // cmdClose: ends the transfer and closes the window
    void windowClosed();      // the window closed in any way: ends the transfer
    void openFolderClicked(); // cmdGET: the downloads folder in the file browser
    void openFileClicked();   // Image1: the received file with the desktop
    void unfold();            // Picture1
    void fold();              // Picture2
    void focusLost();         // the window minimises itself

    Stage stage() const { return m_stage; }
    std::uint64_t received() const { return m_received; }
    const std::filesystem::path& savePath() const { return m_savePath; }
    platform::Socket& socket() { return *m_socket; }

private:
    void onConnect();
    void onDataArrival();
    // The sender closed or the connection failed: the file closes, the window keeps its texts.
    void onEnded();
    void overwriteAnswered(bool yes);
    // Opens the save file in the downloads folder, creating the folder when it is missing;
    // tells the window and ends the transfer when it cannot.
    bool openFile();
    // Takes what is waiting on the connection, writes it and acknowledges it.
    void takeData();
    // Ends the transfer: the connection and the file close.
    void end();
    void endAndClose();
    void cannotWrite();
    void setHeight(int height);

    DownloadView& m_view;
    std::unique_ptr<platform::Socket> m_socket; // FILE
    platform::FileSystem& m_files;
    TransferHost& m_host;
    std::filesystem::path m_downloads;
    std::filesystem::path m_savePath;
    std::unique_ptr<platform::File> m_file;
    DccOffer m_offer;
    Stage m_stage = Stage::Idle;
    std::uint64_t m_received = 0;
};

} // namespace parlox::transfer
