/*
 * Builds the sending window's controls on the shared transfer-window base and passes its clicks to
 * a SendWindow it owns. The constructor lays out the rows first and creates the logic last, with
 * this widget as its view. Through that view, SendWindow calls setFinished, which swaps Cancel for
 * OK once the transfer is over.
 */
#include "transfer/qt/SendWindowWidget.h"

#include "platform/qt/QtTimer.h"
#include "transfer/TransferTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace parlox::transfer {

SendWindowWidget::SendWindowWidget(std::unique_ptr<platform::Socket> socket,
                                   platform::FileSystem& files, SendTable& table, QWidget* parent)
    : TransferWindowWidget("Progress", parent), m_ok(new QPushButton(tr("OK"), this)),
      m_cancel(new QPushButton(tr("Cancel"), this)) {
    QLabel* status = addLabel(Text::Status, "lbltext");
    m_ok->setObjectName("cmdok");
    m_cancel->setObjectName("cmdcancel");
    // OK stays hidden until setFinished(true); both buttons call closeClicked, so the only
    // difference is which one shows.
    m_ok->hide();
    status->setWordWrap(true);

    // The status line, then the progress bar with the fold pictures and the buttons; below
    // them, seen once unfolded, "Live Progress..." and the "Info:" frame.
    content().addWidget(status);
    QHBoxLayout& bar = addProgressRow();
    bar.addWidget(m_ok);
    bar.addWidget(m_cancel);
    auto* live = new QLabel(tr(texts::LiveProgress), this);
    live->setObjectName("Label1");
    content().addWidget(live);
    addInfoFrame();
    content().addStretch(1);

    // Made last, once every control it may write to exists.
    m_logic = &own(std::make_unique<SendWindow>(
        *this, std::move(socket), std::make_unique<platform::QtTimer>(), files, table));
    connect(m_ok, &QPushButton::clicked, this, [this] { m_logic->closeClicked(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_logic->closeClicked(); });
}

void SendWindowWidget::setFinished(bool finished) {
    m_ok->setVisible(finished);
    m_cancel->setVisible(!finished);
}

} // namespace parlox::transfer
