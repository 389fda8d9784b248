#pragma once

#include "transfer/OfferPrompt.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace parlox::transfer {

// The offer prompt ("frmdownload"): a window of its own owned by the main window, shown without
// blocking, gone once answered or closed. Yes runs the given handler after the prompt closes.
class OfferPromptDialog : public QDialog {
public:
    OfferPromptDialog(const OfferPrompt& prompt, std::function<void()> yes,
                      QWidget* owner = nullptr);

    QLabel& label() { return *m_label; }
    QPushButton& yesButton() { return *m_yes; }
    QPushButton& noButton() { return *m_no; }

private:
    void yesClicked();

    std::function<void()> m_onYes;
    QLabel* m_label;    // Label1
    QPushButton* m_yes; // OKButton
    QPushButton* m_no;  // CancelButton
};

} // namespace parlox::transfer
