#include "transfer/qt/OfferPromptDialog.h"

#include "platform/TextDecoding.h"
#include "platform/qt/ShownText.h"
#include "platform/qt/Twips.h"
#include "transfer/TransferTexts.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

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

OfferPromptDialog::OfferPromptDialog(const OfferPrompt& prompt, std::function<void()> yes,
                                     QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_onYes(std::move(yes)), m_label(new QLabel(this)),
      m_yes(new QPushButton(text(texts::Yes), this)), m_no(new QPushButton(text(texts::No), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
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
    m_yes->setDefault(prompt.yesEnabled);
    const int width = std::max(m_label->geometry().right() + Margin, NoLeft + ButtonWidth + Margin);
    setFixedSize(width, height);

    connect(m_yes, &QPushButton::clicked, this, [this] { yesClicked(); });
    connect(m_no, &QPushButton::clicked, this, &QDialog::close);
}

void OfferPromptDialog::yesClicked() {
    std::function<void()> onYes = std::move(m_onYes);
    close();
    if (onYes)
        onYes();
}

} // namespace parlox::transfer
