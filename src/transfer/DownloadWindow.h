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
// progress writes into. A sender silent for a few minutes ends the transfer, keeping what came.
// It owns its data connection and its file; both close when the window closes.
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
                   std::unique_ptr<platform::Timer> silenceTimer, platform::FileSystem& files,
                   TransferHost& host, std::filesystem::path downloads);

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
    // The sender went silent: the file keeps what came, and the window says so unless it was
    // complete.
    void onSilence() override;
    void end() override;
    void overwriteAnswered(bool yes);
    // Opens the save file in the downloads folder, creating the folder when it is missing;
    // tells the window and ends the transfer when it cannot.
    bool openFile();
    void startReceiving();
    // Takes what is waiting on the connection, up to a read buffer's worth, writes it and
    // acknowledges it once; ends the transfer at data beyond the announced size.
    void takeData();
    // Writes and flushes bytes and counts them; false, after saying so and ending the transfer,
    // when they cannot be written.
    bool write(const std::string& bytes);
    // Shows the count received and acknowledges the file's length.
    void showAndAcknowledge();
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
