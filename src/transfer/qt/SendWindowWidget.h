#pragma once

#include "transfer/SendView.h"
#include "transfer/SendWindow.h"
#include "transfer/qt/TransferWindowWidget.h"

class QPushButton;

namespace parlox::transfer {

// The sending window ("frmnet"): its status line, progress bar, fold pictures, "Info:" frame and
// OK and Cancel, forwarding clicks, closing and the loss of focus to the SendWindow it owns.
class SendWindowWidget : public TransferWindowWidget, public SendView {
public:
    SendWindowWidget(std::unique_ptr<platform::Socket> socket, platform::FileSystem& files,
                     SendTable& table, QWidget* parent = nullptr);

    SendWindow& logic() { return *m_logic; }

    QPushButton& okButton() { return *m_ok; }
    QPushButton& cancelButton() { return *m_cancel; }

    // SendView
    void setFinished(bool finished) override;

private:
    QPushButton* m_ok;     // cmdok
    QPushButton* m_cancel; // cmdcancel
    SendWindow* m_logic;
};

} // namespace parlox::transfer
