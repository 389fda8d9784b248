#pragma once

#include "transfer/TransferView.h"

namespace parlox::transfer {

// The sending window's controls ("frmnet"). The widget forwards its buttons, its closing and
// its focus loss to the SendWindow that owns the transfer.
class SendView : public virtual TransferView {
public:
    // Shows OK and hides Cancel once there is nothing left to cancel; the reverse before.
    virtual void setFinished(bool finished) = 0;
};

} // namespace parlox::transfer
