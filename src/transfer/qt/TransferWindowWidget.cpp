/*
 * Implements the shared base of the transfer windows. It builds the common labels, the progress
 * row and the Info frame inside a content widget, and it writes texts and progress back as the
 * transfer's view. It forwards fold, unfold, close and focus loss to the TransferWindow it owns.
 * Every forwarding handler uses m_transfer unchecked, so a subclass must call own() before any
 * click or event can arrive.
 */
#include "transfer/qt/TransferWindowWidget.h"

#include "transfer/qt/TransferControls.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace parlox::transfer {

TransferWindowWidget::TransferWindowWidget(const char* progressName, QWidget* parent)
    : QWidget(parent), m_content(new QWidget(this)), m_layout(new QVBoxLayout(m_content)),
      m_progress(new QProgressBar(this)), m_frame(std::make_unique<platform::QtWindowFrame>(this)) {
    m_progress->setObjectName(progressName);
    m_progress->setTextVisible(false);
    m_layout->setContentsMargins(6, 4, 6, 4);
    m_layout->setSpacing(4);
    // Made here but laid out only by addInfoFrame, which looks them up in m_labels with at().
    addLabel(Text::Nick, "lblnickname");
    addLabel(Text::Address, "lbladdress");
    addLabel(Text::Progress, "lblprogress");
}

TransferWindowWidget::~TransferWindowWidget() {
    // The transfer ends before the controls it writes to go.
    m_transfer.reset();
}

QLabel* TransferWindowWidget::addLabel(Text which, const char* name) {
    QLabel* label = controls::plainLabel(name, this);
    m_labels[which] = label;
    return label;
}

QHBoxLayout& TransferWindowWidget::addProgressRow() {
    m_unfold = controls::pictureButton("Picture1", QStyle::SP_ArrowDown, this);
    m_fold = controls::pictureButton("Picture2", QStyle::SP_ArrowUp, this);
    connect(m_unfold, &QToolButton::clicked, this, [this] { m_transfer->unfold(); });
    connect(m_fold, &QToolButton::clicked, this, [this] { m_transfer->fold(); });
    auto* row = new QHBoxLayout;
    row->addWidget(m_progress, 1);
    row->addWidget(m_unfold);
    row->addWidget(m_fold);
    m_layout->addLayout(row);
    return *row;
}

QGridLayout& TransferWindowWidget::addInfoFrame() {
    auto* info = new QGroupBox(tr("Info:"), this);
    auto* grid = new QGridLayout(info);
    grid->addWidget(new QLabel(tr("Nick:"), info), 0, 0);
    grid->addWidget(m_labels.at(Text::Nick), 0, 1);
    grid->addWidget(new QLabel(tr("IP:"), info), 1, 0);
    grid->addWidget(m_labels.at(Text::Address), 1, 1);
    grid->addWidget(m_labels.at(Text::Progress), 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    m_layout->addWidget(info);
    return *grid;
}

void TransferWindowWidget::placeIn(QMdiSubWindow* window) {
    // From now on close() closes the MDI child rather than this widget, and the loss of focus is
    // watched on the child. This widget is the connection's context, so the connection goes when
    // it does.
    m_frame = std::make_unique<platform::QtWindowFrame>(window);
    controls::onFocusLostToSibling(*window, *this, [this] { m_transfer->focusLost(); });
}

void TransferWindowWidget::setText(Text which, const std::string& text) {
    m_labels.at(which)->setText(controls::shown(text));
}

void TransferWindowWidget::setProgress(std::uint64_t value, std::uint64_t maximum) {
    controls::setProgress(*m_progress, value, maximum);
}

void TransferWindowWidget::close() {
    if (QWidget* window = m_frame->widget())
        window->close();
}

void TransferWindowWidget::closeEvent(QCloseEvent* event) {
    m_transfer->windowClosed();
    QWidget::closeEvent(event);
}

void TransferWindowWidget::resizeEvent(QResizeEvent* event) {
    // The content widget is never shorter than its size hint, so when folding shrinks the window,
    // the lower controls are cut off rather than squeezed.
    m_content->setGeometry(0, 0, width(), std::max(height(), m_content->sizeHint().height()));
    QWidget::resizeEvent(event);
}

void TransferWindowWidget::changeEvent(QEvent* event) {
    // Only a top-level widget watches its own activation here, and hiding or minimising does not
    // count as losing focus; inside an MDI child, the watcher set up in placeIn reports it.
    if (event->type() == QEvent::ActivationChange && isWindow() && !isActiveWindow() &&
        isVisible() && !isMinimized())
        m_transfer->focusLost();
    QWidget::changeEvent(event);
}

} // namespace parlox::transfer
