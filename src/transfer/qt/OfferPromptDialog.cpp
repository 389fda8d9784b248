#include "transfer/qt/OfferPromptDialog.h"

#include "platform/TextDecoding.h"
#include "platform/qt/ShownText.h"
#include "platform/qt/Twips.h"
#include "transfer/TransferTexts.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace parlox::transfer {

namespace {

// Pixels of the prompt's design: the margin, the buttons' left edges and size.
constexpr int Margin = 16;
constexpr int YesLeft = 48;
constexpr int NoLeft = 168;
constexpr int ButtonWidth = 96;
constexpr int ButtonHeight = 28;

QString text(const std::string& bytes) {
    return QString::fromStdString(platform::toDisplayUtf8(bytes));
}

} // namespace

OfferPromptDialog::OfferPromptDialog(const OfferPrompt& prompt,
                                     std::function<void(bool yes)> answered,
                                     std::unique_ptr<platform::Timer> keyGuard, QWidget* owner)
    // A dialog of the main window: the window manager keeps it above the main window even
    // though it does not take the keyboard when it comes.
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_answered(std::move(answered)), m_keyGuard(std::move(keyGuard)),
      m_yesEnabled(prompt.yesEnabled), m_label(new QLabel(this)),
      m_yes(new QPushButton(text(texts::Yes), this)), m_no(new QPushButton(text(texts::No), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setModal(false);
    setWindowTitle(platform::shownText(prompt.caption));
    m_label->setObjectName("Label1");
    m_yes->setObjectName("OKButton");
    m_no->setObjectName("CancelButton");

    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(text(prompt.text));
    m_label->move(Margin, Margin);
    m_label->adjustSize();
    const int height = OfferPrompt::Height / platform::TwipsPerPixel;
    const int buttonTop = OfferPrompt::ButtonTop / platform::TwipsPerPixel;
    m_yes->setGeometry(YesLeft, buttonTop, ButtonWidth, ButtonHeight);
    m_no->setGeometry(NoLeft, buttonTop, ButtonWidth, ButtonHeight);
    m_yes->setEnabled(prompt.yesEnabled);
    m_yes->setVisible(true);
    // Enter presses no button merely because it has the focus; Yes becomes the default button
    // in updateDefault.
    m_yes->setAutoDefault(false);
    m_no->setAutoDefault(false);
    const int width = std::max(m_label->geometry().right() + Margin, NoLeft + ButtonWidth + Margin);
    setFixedSize(width, height);

    installEventFilter(this);
    m_yes->installEventFilter(this);
    m_no->installEventFilter(this);
    m_keyGuard->setInterval(KeysIgnoredMilliseconds);
    m_keyGuard->setOnTick([this] {
        m_keyGuard->setEnabled(false);
        m_ignoresKeys = false;
        m_returnTo = nullptr;
        updateDefault();
    });

    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
    // Yes, No, the close box and Escape all end here, once the prompt is hidden.
    connect(this, &QDialog::finished, this, [this](int result) {
        std::function<void(bool)> answered = std::move(m_answered);
        m_answered = nullptr;
        if (answered)
            answered(result == QDialog::Accepted);
    });
}

void OfferPromptDialog::showEvent(QShowEvent* event) {
    m_ignoresKeys = true;
    m_keyGuard->setEnabled(true);
    QWidget* active = QApplication::activeWindow();
    m_returnTo = active != this ? active : nullptr;
    updateDefault();
    QDialog::showEvent(event);
}

void OfferPromptDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // Activated in the moment after appearing without the user's click: the window system
        // did it, not the user, so the window the user was typing in gets the keyboard back.
        if (isActiveWindow() && m_ignoresKeys && !m_clicked && m_returnTo) {
            const QPointer<QWidget> returnTo = std::exchange(m_returnTo, nullptr);
            returnTo->activateWindow();
        }
        updateDefault();
    }
    QDialog::changeEvent(event);
}

bool OfferPromptDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        m_clicked = true;
    // Keys typed for another window just as the prompt appeared must not answer it. A key
    // released after the moment presses nothing either: its press was never seen.
    if (m_ignoresKeys && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return true;
    return QDialog::eventFilter(watched, event);
}

void OfferPromptDialog::updateDefault() {
    m_yes->setDefault(m_yesEnabled && !m_ignoresKeys && isActiveWindow());
}

} // namespace parlox::transfer
