#pragma once

#include "transfer/TransferView.h"

#include <functional>
#include <string>

namespace parlox::transfer {

// The download window's controls ("frmDCCFILE"). The widget forwards its buttons, its closing
// and its focus loss to the DownloadWindow that owns the transfer.
class DownloadView : public virtual TransferView {
public:
    // Asks a Yes/No question over the window without waiting; `answered` runs later with true
    // for Yes, and never when the window has gone first.
    virtual void ask(const std::string& question, std::function<void(bool yes)> answered) = 0;
};

} // namespace parlox::transfer
