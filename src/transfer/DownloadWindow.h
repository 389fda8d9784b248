#pragma once

#include "platform/FileSystem.h"
#include "platform/Socket.h"
#include "transfer/DccOffer.h"
#include "transfer/DownloadNames.h"
#include "transfer/DownloadView.h"
#include "transfer/TransferHost.h"
#include "transfer/TransferWindow.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace parlox::transfer {

// The download window ("frmDCCFILE"): connects to the sender of an accepted offer, writes what
// arrives into a file of the downloads folder, acknowledges every arrival and shows the
// progress. The file takes the announced size at most, and a file name no other download in
// progress writes into. It owns its data connection and its file; both close when the window
// closes.
class DownloadWindow : public TransferWindow {
public:
    // Window heights in twips: folded (file, size, percent, progress bar) and unfolded.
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

    // Fills the window for an accepted offer, shows it folded and connects to the sender.
    void start(const DccOffer& offer);
    // Connects to the sender's address and port, closing the connection first if it is open.
    void downloadnow();

    // The window's own controls.
    void openFolderClicked(); // cmdGET: the downloads folder in the file browser
    void openFileClicked();   // Image1: the received file with the desktop

    Stage stage() const { return m_stage; }
    std::uint64_t received() const { return m_received; }
    const std::filesystem::path& savePath() const { return m_savePath; }

private:
    TransferView& view() override { return m_view; }
    void onConnect() override;
    void onDataArrival() override;
    // The sender closed or the connection failed: the file closes, the window keeps its texts.
    void onConnectionEnded() override;
    void end() override;
    void overwriteAnswered(bool yes);
    // Opens the save file in the downloads folder, creating the folder when it is missing;
    // tells the window and ends the transfer when it cannot.
    bool openFile();
    // Takes what is waiting on the connection, writes it and acknowledges it; ends the transfer
    // at data beyond the announced size.
    void takeData();
    // Writes and flushes bytes, shows them and acknowledges them; false, after saying so and
    // ending the transfer, when they cannot be written.
    bool writeAndAcknowledge(const std::string& bytes);
    void endAndClose();
    void cannotWrite();

    DownloadView& m_view;
    TransferHost& m_host;
    std::filesystem::path m_downloads;
    std::filesystem::path m_savePath;
    std::optional<DownloadNames::Hold> m_name; // the save path, held while the transfer lasts
    DccOffer m_offer;
    Stage m_stage = Stage::Idle;
    std::uint64_t m_received = 0;
};

} // namespace parlox::transfer
