// The channel list: which 322 replies become rows and how, the orders a header click gives,
// joining by a double click, and the rows kept while the window is closed.
#include "channels/ChannelList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace parlox::channels {
namespace {

// Records what the window is told.
struct RecordingView : ChannelListView {
    void open() override {
        openCount += 1;
        shown = true;
    }
    bool isOpen() const override { return shown; }
    void rowInserted(std::size_t row) override { inserted.push_back(row); }
    void rowsReordered() override { reorders += 1; }
    void rowsCleared() override { clears += 1; }
    void noticeChanged(const std::string& text) override { notices.push_back(text); }

    bool shown = false;
    std::vector<std::string> notices;
    int openCount = 0;
    std::vector<std::size_t> inserted;
    int reorders = 0;
    int clears = 0;
};

struct RecordingHost : ChannelListHost {
    bool connected() const override { return online; }
    void sendLine(const std::string& line) override { sent.push_back(line); }
    bool hidesSmallChannels() const override { return hideSmall; }

    bool online = true;
    bool hideSmall = false;
    std::vector<std::string> sent;
};

std::string reply(const std::string& channel, long users, const std::string& topic) {
    return ":irc.test 322 kim " + channel + " " + std::to_string(users) + " :" + topic + "\r\n";
}

struct Rig {
    RecordingView view;
    RecordingHost host;
    ChannelList list{view, host};

    void add(const std::string& channel, long users, const std::string& topic = "") {
        list.channels_list(irc::Message(reply(channel, users, topic)), users);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> shown;
        for (std::size_t row = 0; row < list.table().size(); ++row)
            shown.push_back(list.table().at(row).name);
        return shown;
    }
};

TEST(ChannelList, RepliesBecomeRowsUnlessTooSmallWithTopicsWithoutTheirCodes) {
    Rig rig;
    rig.add("#zero", 0);
    rig.add("#nine", 9, "small");
    rig.host.hideSmall = true; // read when each reply comes
    rig.add("#nine-hidden", 9);
    rig.add("#ten", 10,
            "\x03"
            "4,1red\x03 and \x02"
            "bold\x02");
    rig.add("#bold", 50,
            "\x02"
            "bold\x02 \x1f"
            "only\x04"
            "FF0000 \x1d"
            "codes\x0f");
    rig.add("#huge", 70000, "more than 16 bits");
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"#nine", "#ten", "#bold", "#huge"}));
    EXPECT_EQ(rig.list.table().at(1), (ChannelRow{"#ten", 10, "red and bold"}));
    EXPECT_EQ(rig.list.table().at(2).topic, "bold only codes");
    EXPECT_EQ(rig.list.table().at(3).users, 70000);
    EXPECT_EQ(rig.view.inserted, (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST(ChannelList, HeaderClicksOrderTheRowsAndLaterRowsTakeTheirPlace) {
    Rig rig;
    rig.add("#b", 5, "topic c");
    rig.add("#d", 120, "topic a");
    rig.add("#a", 37, "topic b");
    rig.add("#c", 1000, "topic a");
    rig.list.headerClicked(ChannelTable::Column::Users);
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"#c", "#d", "#a", "#b"}));
    rig.list.headerClicked(ChannelTable::Column::Channel);
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"#a", "#b", "#c", "#d"}));
    rig.list.headerClicked(ChannelTable::Column::Channel); // again: the reverse order
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"#d", "#c", "#b", "#a"}));
    // Equal topics keep the order the rows had (by name, descending, here).
    rig.list.headerClicked(ChannelTable::Column::Topic);
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"#d", "#c", "#a", "#b"}));
    EXPECT_EQ(rig.view.reorders, 4);
    // A row that comes now is placed by the topic, after the rows it ties with.
    rig.add("#e", 1, "topic a");
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"#d", "#c", "#e", "#a", "#b"}));
    EXPECT_EQ(rig.view.inserted.back(), 2u);
    // Users reversed: smallest first, and a third click is largest first again.
    rig.list.headerClicked(ChannelTable::Column::Users);
    rig.list.headerClicked(ChannelTable::Column::Users);
    EXPECT_TRUE(rig.list.table().reversed());
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"#e", "#b", "#a", "#d", "#c"}));
    rig.list.headerClicked(ChannelTable::Column::Users);
    EXPECT_FALSE(rig.list.table().reversed());
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"#c", "#d", "#a", "#b", "#e"}));
}

TEST(ChannelList, NamesOrderByIrcCaseRulesNotByBytes) {
    Rig rig;
    for (const char* name : {"#beta", "#Gamma", "#alpha", "#[x]", "#ALPHA2", "#{w}", "#Delta"})
        rig.add(name, 20);
    rig.list.headerClicked(ChannelTable::Column::Channel);
    // "[" and "]" are the upper case of "{" and "}": "#[x]" sorts as "#{x}", after "#{w}".
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"#alpha", "#ALPHA2", "#beta", "#Delta",
                                                     "#Gamma", "#{w}", "#[x]"}));
    // A row that comes now takes its place by the same rules.
    rig.add("#Charlie", 20);
    EXPECT_EQ(rig.names()[3], "#Charlie");
}

TEST(ChannelList, SaysHowManyTheSmallChannelOptionHidWhileItHidesEveryRow) {
    Rig rig;
    rig.host.hideSmall = true;
    rig.list.showlist();
    rig.add("#one", 3);
    rig.add("#two", 9);
    rig.add("#empty", 0); // no users: never a row, and not hidden by the option either
    EXPECT_EQ(rig.view.notices,
              (std::vector<std::string>{
                  "1 channels with fewer than 10 users hidden \xe2\x80\x94 Environment page",
                  "2 channels with fewer than 10 users hidden \xe2\x80\x94 Environment page"}));
    // A row shown: the notice goes, and later hidden channels say nothing.
    rig.add("#big", 10);
    rig.add("#three", 2);
    EXPECT_EQ(rig.view.notices.size(), 3u);
    EXPECT_EQ(rig.view.notices.back(), "");
    // Closed, the count starts again.
    rig.list.closed();
    rig.add("#four", 1);
    EXPECT_EQ(rig.view.notices.back(),
              "1 channels with fewer than 10 users hidden \xe2\x80\x94 Environment page");
}

TEST(ChannelList, UsersOrderIsLargestFirstAndKeepsTiesInTheirOrderAtAnySize) {
    Rig rig;
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i)
        rig.add("#c" + std::to_string(i), 1 + static_cast<long>(random() % 50));
    rig.list.headerClicked(ChannelTable::Column::Channel);
    std::vector<ChannelRow> expected;
    for (std::size_t row = 0; row < rig.list.table().size(); ++row)
        expected.push_back(rig.list.table().at(row));
    std::stable_sort(expected.begin(), expected.end(),
                     [](const ChannelRow& a, const ChannelRow& b) { return a.users > b.users; });
    rig.list.headerClicked(ChannelTable::Column::Users);
    for (std::size_t row = 0; row < expected.size(); ++row)
        ASSERT_EQ(rig.list.table().at(row), expected[row]) << row;
}

TEST(ChannelList, DoubleClickJoinsTheRowsChannelOnlyWhenConnected) {
    Rig rig;
    rig.add("#help", 20);
    rig.add("&local", 20, "not #this one");
    rig.list.rowDoubleClicked(std::nullopt);
    rig.list.rowDoubleClicked(0);
    rig.list.rowDoubleClicked(1);
    rig.list.rowDoubleClicked(5);
    rig.host.online = false;
    rig.list.rowDoubleClicked(0);
    EXPECT_EQ(rig.host.sent, (std::vector<std::string>{"join #help", "join &local"}));
}

TEST(ChannelList, RowsWaitForTheWindowAndGoWhenItCloses) {
    Rig rig;
    rig.add("#early", 20); // as after "/list >10": collected, no window
    EXPECT_EQ(rig.view.openCount, 0);
    rig.list.showlist();
    rig.list.showlist(); // opened twice: the rows stay
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"#early"}));
    rig.add("#early", 20); // a second LIST appends the same channels again
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"#early", "#early"}));
    rig.list.closed();
    EXPECT_EQ(rig.list.table().size(), 0u);
    EXPECT_EQ(rig.view.clears, 1);
}

} // namespace
} // namespace parlox::channels
