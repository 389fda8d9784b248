#include "transfer/qt/DownloadWindowWidget.h"

#include "platform/TextDecoding.h"
#include "transfer/qt/TransferControls.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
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

DownloadWindowWidget::DownloadWindowWidget(std::unique_ptr<platform::Socket> socket,
                                           platform::FileSystem& files, TransferHost& host,
                                           std::filesystem::path downloads, QWidget* parent)
    : QWidget(parent), m_content(new QWidget(this)), m_progress(new QProgressBar(this)),
      m_close(new QPushButton(tr("Close"), this)),
      m_openFolder(new QPushButton(tr("Open Folder"), this)),
      m_openFile(pictureButton("Image1", QStyle::SP_FileIcon, this)),
      m_unfold(pictureButton("Picture1", QStyle::SP_ArrowDown, this)),
      m_fold(pictureButton("Picture2", QStyle::SP_ArrowUp, this)),
      m_frame(std::make_unique<platform::QtWindowFrame>(this)) {
    m_labels = {
        {Text::File, plainLabel("lblFile", this)},
        {Text::Size, plainLabel("Label3", this)},
        {Text::Percent, plainLabel("lblpercent", this)},
        {Text::Address, plainLabel("lbladdress", this)},
        {Text::Nick, plainLabel("lblnickname", this)},
        {Text::Progress, plainLabel("lblprogress", this)},
        {Text::SavePath, plainLabel("lblfilename", this)},
        {Text::Received, plainLabel("lblRCV", this)},
    };
    m_close->setObjectName("cmdClose");
    m_openFolder->setObjectName("cmdGET");
    m_progress->setObjectName("ProgressBar");
    m_progress->setTextVisible(false);
    m_labels[Text::SavePath]->setWordWrap(true);

    // The top frame (file, size, percent), the progress bar with the fold pictures; below it,
    // seen once unfolded, the "Info:" frame, the received text and the buttons.
    // Folding cuts the window below the progress bar: the controls keep their size in a
    // content widget that the window shows as much of as its height allows.
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    auto* top = new QGroupBox(this);
    auto* topGrid = new QGridLayout(top);
    topGrid->setContentsMargins(6, 4, 6, 4);
    topGrid->setVerticalSpacing(2);
    topGrid->addWidget(new QLabel(tr("File:"), top), 0, 0);
    topGrid->addWidget(m_labels[Text::File], 0, 1);
    topGrid->addWidget(m_labels[Text::Size], 1, 0, 1, 2);
    topGrid->addWidget(m_labels[Text::Percent], 2, 0, 1, 2);
    topGrid->setColumnStretch(1, 1);
    layout->addWidget(top);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_progress, 1);
    bar->addWidget(m_unfold);
    bar->addWidget(m_fold);
    layout->addLayout(bar);
    auto* info = new QGroupBox(tr("Info:"), this);
    auto* infoGrid = new QGridLayout(info);
    infoGrid->addWidget(new QLabel(tr("Nick:"), info), 0, 0);
    infoGrid->addWidget(m_labels[Text::Nick], 0, 1);
    infoGrid->addWidget(new QLabel(tr("IP:"), info), 1, 0);
    infoGrid->addWidget(m_labels[Text::Address], 1, 1);
    infoGrid->addWidget(m_labels[Text::Progress], 2, 0, 1, 2);
    infoGrid->addWidget(m_labels[Text::SavePath], 3, 0, 1, 2);
    infoGrid->setColumnStretch(1, 1);
    layout->addWidget(info);
    layout->addWidget(m_labels[Text::Received]);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_close);
    buttons->addWidget(m_openFolder);
    buttons->addStretch(1);
    buttons->addWidget(m_openFile);
    layout->addLayout(buttons);
    layout->addStretch(1);

    m_logic = std::make_unique<DownloadWindow>(*this, std::move(socket), files, host,
                                               std::move(downloads));
    connect(m_close, &QPushButton::clicked, this, [this] { m_logic->closeClicked(); });
    connect(m_openFolder, &QPushButton::clicked, this, [this] { m_logic->openFolderClicked(); });
    connect(m_openFile, &QToolButton::clicked, this, [this] { m_logic->openFileClicked(); });
    connect(m_unfold, &QToolButton::clicked, this, [this] { m_logic->unfold(); });
    connect(m_fold, &QToolButton::clicked, this, [this] { m_logic->fold(); });
}

DownloadWindowWidget::~DownloadWindowWidget() {
    // The transfer ends before the controls it writes to go.
    m_logic.reset();
}

void DownloadWindowWidget::placeIn(QMdiSubWindow* window) {
    m_frame = std::make_unique<platform::QtWindowFrame>(window);
    controls::onFocusLostToSibling(*window, *this, [this] { m_logic->focusLost(); });
}

void DownloadWindowWidget::setText(Text which, const std::string& text) {
    m_labels.at(which)->setText(shown(text));
}

void DownloadWindowWidget::setProgress(std::uint64_t value, std::uint64_t maximum) {
    controls::setProgress(*m_progress, value, maximum);
}

void DownloadWindowWidget::ask(const std::string& question,
                               std::function<void(bool yes)> answered) {
    auto* box = new QMessageBox(QMessageBox::Question, shown(m_frame->caption()), shown(question),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // The box is a child of this window: once the window has gone, no answer comes.
    connect(box, &QMessageBox::finished, this,
            [answered = std::move(answered)](int result) { answered(result == QMessageBox::Yes); });
    box->open();
}

void DownloadWindowWidget::close() {
    if (QWidget* window = m_frame->widget())
        window->close();
}

void DownloadWindowWidget::closeEvent(QCloseEvent* event) {
    m_logic->windowClosed();
    QWidget::closeEvent(event);
}

void DownloadWindowWidget::resizeEvent(QResizeEvent* event) {
    m_content->setGeometry(0, 0, width(), std::max(height(), m_content->sizeHint().height()));
    QWidget::resizeEvent(event);
}

void DownloadWindowWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isWindow() && !isActiveWindow() &&
        isVisible() && !isMinimized())
        m_logic->focusLost();
    QWidget::changeEvent(event);
}

} // namespace parlox::transfer
