#pragma once

#include "platform/WindowFrame.h"

#include <cstdint>
#include <functional>
#include <string>

namespace parlox::transfer {

// The download window's controls ("frmDCCFILE"). The widget forwards its buttons, its closing
// and its focus loss to the DownloadWindow that owns the transfer.
class DownloadView {
public:
    enum class Text {
        File,     // lblFile: the file name
        Size,     // Label3: the size line
        Percent,  // lblpercent
        Address,  // lbladdress: dotted address ":" port
        Nick,     // lblnickname
        Progress, // lblprogress: the count received against the announced size
        SavePath, // lblfilename
        Received, // lblRCV
    };

    virtual ~DownloadView() = default;
    virtual void setText(Text which, const std::string& text) = 0;
    // The progress bar, from 0 to `maximum`.
    virtual void setProgress(std::uint64_t value, std::uint64_t maximum) = 0;
    virtual platform::WindowFrame& frame() = 0;
    // Asks a Yes/No question over the window without waiting; `answered` runs later with true
    // for Yes, and never when the window has gone first.
    virtual void ask(const std::string& question, std::function<void(bool yes)> answered) = 0;
    // Closes the window.
    virtual void close() = 0;
};

} // namespace parlox::transfer
