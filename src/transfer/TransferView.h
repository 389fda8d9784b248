#pragma once

#include "platform/WindowFrame.h"

#include <cstdint>
#include <string>

namespace parlox::transfer {

// What the download and sending windows' controls have in common: their labels, the progress
// bar, the frame and closing. Each window shows only some of the labels.
class TransferView {
public:
    enum class Text {
        File,     // download: lblFile, the file name
        Size,     // download: Label3, the size line
        Percent,  // download: lblpercent
        Address,  // lbladdress: the peer's dotted address ":" port, or the program's own address
        Nick,     // lblnickname
        Progress, // lblprogress: the count transferred against the size
        SavePath, // download: lblfilename
        Received, // download: lblRCV
        Status,   // sending: lbltext, the status line at the top
    };

    virtual ~TransferView() = default;
    virtual void setText(Text which, const std::string& text) = 0;
    // The progress bar, from 0 to `maximum`.
    virtual void setProgress(std::uint64_t value, std::uint64_t maximum) = 0;
    virtual platform::WindowFrame& frame() = 0;
    // Closes the window.
    virtual void close() = 0;
};

} // namespace parlox::transfer
