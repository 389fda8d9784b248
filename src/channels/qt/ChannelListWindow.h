#pragma once

#include "channels/ChannelList.h"
#include "channels/qt/ChannelListModel.h"

#include <QLabel>
#include <QTableView>
#include <QWidget>

#include <functional>

namespace parlox::channels {

// The channel list window ("frmlist"): the list of the server's channels in three columns, its
// header ordering the rows, a double click joining, and below them a line saying why there are
// none when the small-channel option left them all out. The program places it (a child window of
// the main window) through the opener it gives; without one it opens as a window of its own.
class ChannelListWindow : public QWidget, public ChannelListView {
public:
    static constexpr const char* Caption = "Channels List";
    static constexpr const char* Tag = "channels";
    // The window's size, and how much smaller the list is, in twips.
    static constexpr int HeightTwips = 7000;
    static constexpr int WidthTwips = 8000;
    static constexpr int ListShorter = 400;
    static constexpr int ListNarrower = 100;

    explicit ChannelListWindow(ChannelListHost& host, QWidget* parent = nullptr);

    ChannelList& list() { return m_list; }
    QTableView& view() { return *m_view; }
    QLabel& notice() { return *m_notice; }
    // How the program shows the window; it is then asked to show it and bring it up.
    void setOpener(std::function<void()> opener) { m_opener = std::move(opener); }

    // ChannelListView
    void open() override;
    bool isOpen() const override { return isVisible(); }
    void rowInserted(std::size_t row) override { m_model->rowInserted(row); }
    void rowsReordered() override { m_model->reset(); }
    void rowsCleared() override { m_model->reset(); }
    void noticeChanged(const std::string& notice) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ChannelList m_list;
    ChannelListModel* m_model; // a child of the window
    QTableView* m_view;        // a child of the window
    QLabel* m_notice;          // a child of the window, in the strip below the list
    std::function<void()> m_opener;
};

} // namespace parlox::channels
