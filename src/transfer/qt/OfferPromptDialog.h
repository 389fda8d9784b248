#pragma once

#include "platform/Timer.h"
#include "transfer/OfferPrompt.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace parlox::transfer {

// The offer prompt ("frmdownload"): a window of its own owned by the main window, shown without
// blocking, gone once answered or closed. It arrives at a moment a stranger chooses, so it never
// takes the keyboard from the window the user types in: it shows without being activated (and
// hands the activation back should the window system give it one in the moment after it
// appears, unless the user clicked it), it ignores every key for that moment, and its Yes
// becomes the button Enter presses only once the user has it active after that moment.
class OfferPromptDialog : public QDialog {
    Q_OBJECT

public:
    // How long after appearing the prompt ignores keys.
    static constexpr int KeysIgnoredMilliseconds = 1000;

    // `answered` runs once the prompt has closed: true for Yes. `keyGuard` times the moment
    // after the prompt appears.
    OfferPromptDialog(const OfferPrompt& prompt, std::function<void(bool yes)> answered,
                      std::unique_ptr<platform::Timer> keyGuard, QWidget* owner = nullptr);

    QLabel& label() { return *m_label; }
    QPushButton& yesButton() { return *m_yes; }
    QPushButton& noButton() { return *m_no; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Yes is the default button only while the user has the prompt active and keys count.
    void updateDefault();

    std::function<void(bool yes)> m_answered;
    std::unique_ptr<platform::Timer> m_keyGuard;
    bool m_ignoresKeys = true;
    QPointer<QWidget> m_returnTo; // the window active when the prompt appeared
    bool m_clicked = false;       // the user pressed a mouse button on the prompt
    bool m_yesEnabled;
    QLabel* m_label;    // Label1
    QPushButton* m_yes; // OKButton
    QPushButton* m_no;  // CancelButton
};

} // namespace parlox::transfer
