#include "transfer/qt/DownloadWindowWidget.h"

#include "platform/qt/QtTimer.h"
#include "transfer/qt/TransferControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace parlox::transfer {

using controls::shown;

DownloadWindowWidget::DownloadWindowWidget(std::unique_ptr<platform::Socket> socket,
                                           platform::FileSystem& files, TransferHost& host,
                                           std::filesystem::path downloads, QWidget* parent)
    : TransferWindowWidget("ProgressBar", parent), m_close(new QPushButton(tr("Close"), this)),
      m_openFolder(new QPushButton(tr("Open Folder"), this)),
      m_openFile(controls::pictureButton("Image1", QStyle::SP_FileIcon, this)) {
    QLabel* file = addLabel(Text::File, "lblFile");
    QLabel* size = addLabel(Text::Size, "Label3");
    QLabel* percent = addLabel(Text::Percent, "lblpercent");
    QLabel* savePath = addLabel(Text::SavePath, "lblfilename");
    QLabel* received = addLabel(Text::Received, "lblRCV");
    m_close->setObjectName("cmdClose");
    m_openFolder->setObjectName("cmdGET");
    savePath->setWordWrap(true);

    // The top frame (file, size, percent), the progress bar with the fold pictures; below it,
    // seen once unfolded, the "Info:" frame, the received text and the buttons.
    auto* top = new QGroupBox(this);
    auto* topGrid = new QGridLayout(top);
    topGrid->setContentsMargins(6, 4, 6, 4);
    topGrid->setVerticalSpacing(2);
    topGrid->addWidget(new QLabel(tr("File:"), top), 0, 0);
    topGrid->addWidget(file, 0, 1);
    topGrid->addWidget(size, 1, 0, 1, 2);
    topGrid->addWidget(percent, 2, 0, 1, 2);
    topGrid->setColumnStretch(1, 1);
    content().addWidget(top);
    addProgressRow();
    addInfoFrame().addWidget(savePath, 3, 0, 1, 2);
    content().addWidget(received);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_close);
    buttons->addWidget(m_openFolder);
    buttons->addStretch(1);
    buttons->addWidget(m_openFile);
    content().addLayout(buttons);
    content().addStretch(1);

    m_logic = &own(std::make_unique<DownloadWindow>(*this, std::move(socket),
                                                    std::make_unique<platform::QtTimer>(), files,
                                                    host, std::move(downloads)));
    connect(m_close, &QPushButton::clicked, this, [this] { m_logic->closeClicked(); });
    connect(m_openFolder, &QPushButton::clicked, this, [this] { m_logic->openFolderClicked(); });
    connect(m_openFile, &QToolButton::clicked, this, [this] { m_logic->openFileClicked(); });
}

void DownloadWindowWidget::ask(const std::string& question,
                               std::function<void(bool yes)> answered) {
    auto* box = new QMessageBox(QMessageBox::Question, shown(frame().caption()), shown(question),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal: a modal box over a window inside the main window would block the main window
    // and every prompt it owns (a new offer's prompt could not be answered) until answered.
    box->setWindowModality(Qt::NonModal);
    // The box is a child of this window: once the window has gone, no answer comes.
    connect(box, &QMessageBox::finished, this,
            [answered = std::move(answered)](int result) { answered(result == QMessageBox::Yes); });
    box->show();
}

} // namespace parlox::transfer
