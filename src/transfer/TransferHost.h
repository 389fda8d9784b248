#pragma once

#include "transfer/OfferPrompt.h"

#include <filesystem>
#include <functional>
#include <string>

namespace parlox::transfer {

class DownloadWindow;

// What the file transfers need of the program.
class TransferHost {
public:
    virtual ~TransferHost() = default;
    // A new download window with a data connection of its own, not shown yet. The window owns
    // the transfer and ends it when it closes.
    virtual DownloadWindow& createDownloadWindow() = 0;
    // Shows a new offer prompt owned by the main window, without waiting; several may be open
    // at once. `yes` runs when the user answers Yes; No or closing the prompt runs nothing.
    virtual void showOfferPrompt(const OfferPrompt& prompt, std::function<void()> yes) = 0;
    // A message with an OK button, shown without waiting.
    virtual void tell(const std::string& text) = 0;
    // Opens a folder in the desktop's file browser, or a file with the application the desktop
    // chooses for it.
    virtual void openInDesktop(const std::filesystem::path& path) = 0;
};

} // namespace parlox::transfer
