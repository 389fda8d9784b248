// The channel list window, offscreen: replies fill it, a click on a header orders what is shown,
// a double click joins.
#include "channels/qt/ChannelListWindow.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace parlox::channels {
namespace {

// Always reports a connection, records each line the window sends in sent, and answers the
// small-channel option from hideSmall, which a test sets before making the window.
struct Host : ChannelListHost {
    bool connected() const override { return true; }
    void sendLine(const std::string& line) override { sent.push_back(line); }
    bool hidesSmallChannels() const override { return hideSmall; }
    std::vector<std::string> sent;
    bool hideSmall = false;
};

// Reads display texts row by row through the view's model, so after a header click it returns the
// sorted order, not the order of arrival.
QStringList column(QTableView& view, int column) {
    QStringList shown;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        shown.push_back(view.model()->index(row, column).data().toString());
    return shown;
}

// Clicks the middle of one header section: sectionViewportPosition gives the section's left edge
// in the header's viewport, where the click is sent.
void clickHeader(QTableView& view, int section) {
    QHeaderView* header = view.horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

TEST(ChannelListWindow, ShowsRepliesOrdersThemByAHeaderClickAndJoinsOnADoubleClick) {
    Host host;
    ChannelListWindow window(host);
    window.list().showlist();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Channels List"));
    EXPECT_EQ(window.view().model()->headerData(1, Qt::Horizontal).toString(), "Users");

    // The topic literal is split after \x03 because a hex escape takes every hex digit that
    // follows: "\x034" would be one character. The user count also goes in as the second argument.
    for (const auto& [channel, users] : std::vector<std::pair<std::string, long>>{
             {"#b", 5}, {"#d", 120}, {"#a", 37}, {"#c", 1000}})
        window.list().channels_list(irc::Message(":irc.test 322 kim " + channel + " " +
                                                 std::to_string(users) +
                                                 " :\x03"
                                                 "4topic of " +
                                                 channel + "\r\n"),
                                    users);
    // Until a header is clicked, rows stay in the order the replies came.
    EXPECT_EQ(column(window.view(), 0), (QStringList{"#b", "#d", "#a", "#c"}));
    // The colour code at the start of the topic is not shown.
    EXPECT_EQ(column(window.view(), 2).front(), QStringLiteral("topic of #b"));

    clickHeader(window.view(), 1);
    // The first click on Users sorts largest first and by number: as text, descending would give
    // 5, 37, 1000, 120.
    EXPECT_EQ(column(window.view(), 0), (QStringList{"#c", "#d", "#a", "#b"}));
    EXPECT_EQ(column(window.view(), 1), (QStringList{"1000", "120", "37", "5"}));
    clickHeader(window.view(), 0);
    // A first click on the channel column sorts its text ascending.
    EXPECT_EQ(column(window.view(), 0), (QStringList{"#a", "#b", "#c", "#d"}));
    EXPECT_EQ(window.view().horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    clickHeader(window.view(), 0); // the same header again: the reverse order
    EXPECT_EQ(column(window.view(), 0), (QStringList{"#d", "#c", "#b", "#a"}));
    EXPECT_EQ(window.view().horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    clickHeader(window.view(), 0);
    EXPECT_EQ(window.view().horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    // A row that comes now is shown in its place.
    window.list().channels_list(irc::Message(":irc.test 322 kim #bb 3 :x\r\n"), 3);
    // A row arriving while sorted goes to its place: "#bb" comes after "#b" and before "#c".
    EXPECT_EQ(column(window.view(), 0), (QStringList{"#a", "#b", "#bb", "#c", "#d"}));

    // In the sorted view row 2 is #bb; a single click selects it before the double click.
    const QModelIndex third = window.view().model()->index(2, 0);
    const QPoint at = window.view().visualRect(third).center();
    QTest::mouseClick(window.view().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(window.view().viewport(), Qt::LeftButton, {}, at);
    // Only the double click sends anything, and the join carries the row's channel name.
    EXPECT_EQ(host.sent, (std::vector<std::string>{"join #bb"}));

    window.list().closed();
    // closed() empties the table.
    EXPECT_EQ(window.view().model()->rowCount(), 0);
}

TEST(ChannelListWindow, SaysHowManyChannelsTheOptionHidWhenItHidesThemAll) {
    Host host;
    // Set before the window is made, since the option is asked through the host.
    host.hideSmall = true;
    ChannelListWindow window(host);
    window.list().showlist();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(window.notice().isVisible());
    // Each channel has 4 users, fewer than 10, so all three are hidden and counted in the notice.
    for (const char* channel : {"#a", "#b", "#c"})
        window.list().channels_list(
            irc::Message(std::string(":irc.test 322 kim ") + channel + " 4 :small\r\n"), 4);
    EXPECT_TRUE(window.notice().isVisible());
    EXPECT_EQ(window.notice().text(),
              QString::fromUtf8("3 channels with fewer than 10 users hidden \u2014 Environment page"));
    // The notice sits below the table, not over it.
    EXPECT_GE(window.notice().geometry().top(), window.view().geometry().bottom());
    // A channel with 40 users is shown, which hides the notice; it is the only row, the three
    // small ones staying hidden.
    window.list().channels_list(irc::Message(":irc.test 322 kim #big 40 :big\r\n"), 40);
    EXPECT_FALSE(window.notice().isVisible());
    EXPECT_EQ(window.view().model()->rowCount(), 1);
}

} // namespace
} // namespace parlox::channels
