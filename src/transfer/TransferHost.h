#pragma once

#include "transfer/DownloadNames.h"
#include "transfer/OfferPrompt.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace parlox::transfer {

class DownloadWindow;
class SendTable;
class SendWindow;

// What the file transfers need of the program.
class TransferHost {
public:
    virtual ~TransferHost() = default;
    // A new download window with a data connection of its own, not shown yet. The window owns
    // the transfer and ends it when it closes.
    virtual DownloadWindow& createDownloadWindow() = 0;
    // Shows a new offer prompt owned by the main window, without waiting and without taking
    // the keyboard from the window the user types in; several may be open at once. `answered`
    // runs once when the prompt closes: true when the user answered Yes, false for No or the
    // close box.
    virtual void showOfferPrompt(const OfferPrompt& prompt,
                                 std::function<void(bool yes)> answered) = 0;
    // A new sending window with a socket of its own, reading its send from `table`, not shown
    // yet. The window owns the transfer and ends it when it closes.
    virtual SendWindow& createSendWindow(SendTable& table) = 0;
    // A message with an OK button, shown without waiting.
    virtual void tell(const std::string& text) = 0;
    // The same with the error icon.
    virtual void warn(const std::string& text) = 0;
    // An input box: the text typed, nothing when cancelled. Waits for the answer.
    virtual std::optional<std::string> askText(const std::string& prompt,
                                               const std::string& title) = 0;
    // The open-file dialog of the Send command, titled `title`, with the filters of
    // texts::SendFilters (the first selected), starting in the user's home folder: the chosen
    // file, nothing when cancelled. Waits for the answer.
    virtual std::optional<std::filesystem::path> chooseFileToSend(const std::string& title) = 0;
    // Opens a folder in the desktop's file browser, or a file with the application the desktop
    // chooses for it.
    virtual void openInDesktop(const std::filesystem::path& path) = 0;

    // The files the program's downloads in progress write into.
    DownloadNames& downloadNames() { return m_downloadNames; }

private:
    DownloadNames m_downloadNames;
};

} // namespace parlox::transfer
