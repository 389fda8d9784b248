/*
 * Builds the channel list window around a ChannelList it owns. The table view shows the list's
 * table through the model, and header clicks and double clicks go to the list. The list's changes
 * come back through the ChannelListView overrides. The window's size and the list's margins are
 * twip constants converted to pixels, and opening goes through the program's opener when one is
 * set.
 */
#include "channels/qt/ChannelListWindow.h"

#include "platform/qt/Twips.h"

#include <QHeaderView>
#include <QResizeEvent>

namespace parlox::channels {

ChannelListWindow::ChannelListWindow(ChannelListHost& host, QWidget* parent)
    : QWidget(parent), m_list(*this, host), m_model(new ChannelListModel(m_list.table(), this)),
      m_view(new QTableView(this)), m_notice(new QLabel(this)) {
    setObjectName("frmlist");
    m_notice->setObjectName("lblHidden");
    m_notice->hide();
    setWindowTitle(QString::fromLatin1(Caption));
    m_view->setObjectName("lvw1");
    m_view->setModel(m_model);
    // A table view keeps no per-row layout: rows of one fixed height cost nothing until shown.
    QHeaderView* rows = m_view->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(m_view->fontMetrics().height() + 4);
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionsClickable(true);
    header->setStretchLastSection(true);
    header->resizeSection(0, 160);
    header->resizeSection(1, 60);
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        const auto column = static_cast<ChannelTable::Column>(section);
        m_list.headerClicked(column);
        // The indicator shows the table's order (the header flips its own on a click too).
        const bool descending = (column == ChannelTable::Column::Users) != m_list.table().reversed();
        m_view->horizontalHeader()->setSortIndicatorShown(true);
        m_view->horizontalHeader()->setSortIndicator(
            section, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        m_list.rowDoubleClicked(index.isValid()
                                    ? std::optional<std::size_t>(static_cast<std::size_t>(index.row()))
                                    : std::nullopt);
    });
    const QRect size = platform::toPixels({0, 0, WidthTwips, HeightTwips});
    resize(size.size());
}

void ChannelListWindow::open() {
    setWindowTitle(QString::fromLatin1(Caption));
    m_view->show();
    // The opener takes the place of show and raise here rather than adding to them.
    if (m_opener) {
        m_opener();
        return;
    }
    show();
    raise();
}

void ChannelListWindow::noticeChanged(const std::string& notice) {
    m_notice->setText(QString::fromStdString(notice));
    // An empty notice hides the label, leaving its strip blank.
    m_notice->setVisible(!notice.empty());
}

void ChannelListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The list fills the window but for a strip along the bottom and right edges; the notice
    // takes the bottom strip.
    const int listWidth = std::max(0, width() - ListNarrower / platform::TwipsPerPixel);
    const int listHeight = std::max(0, height() - ListShorter / platform::TwipsPerPixel);
    m_view->setGeometry(0, 0, listWidth, listHeight);
    m_notice->setGeometry(4, listHeight, std::max(0, listWidth - 4), height() - listHeight);
}

} // namespace parlox::channels
