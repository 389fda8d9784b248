#include "transfer/qt/SendWindowWidget.h"

#include "platform/TextDecoding.h"
#include "transfer/TransferTexts.h"
#include "transfer/qt/TransferControls.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace parlox::transfer {

using controls::pictureButton;
using controls::plainLabel;
using controls::shown;

SendWindowWidget::SendWindowWidget(std::unique_ptr<platform::Socket> socket,
                                   platform::FileSystem& files, SendTable& table, QWidget* parent)
    : QWidget(parent), m_content(new QWidget(this)), m_progress(new QProgressBar(this)),
      m_ok(new QPushButton(tr("OK"), this)), m_cancel(new QPushButton(tr("Cancel"), this)),
      m_unfold(pictureButton("Picture1", QStyle::SP_ArrowDown, this)),
      m_fold(pictureButton("Picture2", QStyle::SP_ArrowUp, this)),
      m_frame(std::make_unique<platform::QtWindowFrame>(this)) {
    m_labels = {
        {Text::Status, plainLabel("lbltext", this)},
        {Text::Nick, plainLabel("lblnickname", this)},
        {Text::Address, plainLabel("lbladdress", this)},
        {Text::Progress, plainLabel("lblprogress", this)},
    };
    m_ok->setObjectName("cmdok");
    m_cancel->setObjectName("cmdcancel");
    m_ok->hide();
    m_progress->setObjectName("Progress");
    m_progress->setTextVisible(false);
    m_labels[Text::Status]->setWordWrap(true);

    // The status line, then the progress bar with the fold pictures and the buttons; below
    // them, seen once unfolded, "Live Progress..." and the "Info:" frame. Folding cuts the
    // window below the bar: the controls keep their size in a content widget that the window
    // shows as much of as its height allows.
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addWidget(m_labels[Text::Status]);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_progress, 1);
    bar->addWidget(m_unfold);
    bar->addWidget(m_fold);
    bar->addWidget(m_ok);
    bar->addWidget(m_cancel);
    layout->addLayout(bar);
    auto* live = new QLabel(tr(texts::LiveProgress), this);
    live->setObjectName("Label1");
    layout->addWidget(live);
    auto* info = new QGroupBox(tr("Info:"), this);
    auto* infoGrid = new QGridLayout(info);
    infoGrid->addWidget(new QLabel(tr("Nick:"), info), 0, 0);
    infoGrid->addWidget(m_labels[Text::Nick], 0, 1);
    infoGrid->addWidget(new QLabel(tr("IP:"), info), 1, 0);
    infoGrid->addWidget(m_labels[Text::Address], 1, 1);
    infoGrid->addWidget(m_labels[Text::Progress], 2, 0, 1, 2);
    infoGrid->setColumnStretch(1, 1);
    layout->addWidget(info);
    layout->addStretch(1);

    m_logic = std::make_unique<SendWindow>(*this, std::move(socket), files, table);
    connect(m_ok, &QPushButton::clicked, this, [this] { m_logic->closeClicked(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_logic->closeClicked(); });
    connect(m_unfold, &QToolButton::clicked, this, [this] { m_logic->unfold(); });
    connect(m_fold, &QToolButton::clicked, this, [this] { m_logic->fold(); });
}

SendWindowWidget::~SendWindowWidget() {
    // The transfer ends before the controls it writes to go.
    m_logic.reset();
}

void SendWindowWidget::placeIn(QMdiSubWindow* window) {
    m_frame = std::make_unique<platform::QtWindowFrame>(window);
    controls::onFocusLostToSibling(*window, *this, [this] { m_logic->focusLost(); });
}

void SendWindowWidget::setText(Text which, const std::string& text) {
    m_labels.at(which)->setText(shown(text));
}

void SendWindowWidget::setProgress(std::uint64_t value, std::uint64_t maximum) {
    controls::setProgress(*m_progress, value, maximum);
}

void SendWindowWidget::setFinished(bool finished) {
    m_ok->setVisible(finished);
    m_cancel->setVisible(!finished);
}

void SendWindowWidget::close() {
    if (QWidget* window = m_frame->widget())
        window->close();
}

void SendWindowWidget::closeEvent(QCloseEvent* event) {
    m_logic->windowClosed();
    QWidget::closeEvent(event);
}

void SendWindowWidget::resizeEvent(QResizeEvent* event) {
    m_content->setGeometry(0, 0, width(), std::max(height(), m_content->sizeHint().height()));
    QWidget::resizeEvent(event);
}

void SendWindowWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isWindow() && !isActiveWindow() &&
        isVisible() && !isMinimized())
        m_logic->focusLost();
    QWidget::changeEvent(event);
}

} // namespace parlox::transfer
