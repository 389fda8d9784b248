// The nick list's Qt list: it gives back exactly the bytes it was given, decodes them only to
// show them, lays out a bounded beginning of a very long entry, and keeps working as the
// channel's members come and go through the whole program.
#include "platform/qt/QtListView.h"
#include "app/qt/Program.h"
#include "conversation/ChannelWindow.h"
#include "platform/memory/ScriptedMessageBoxes.h"
#include "session/ChannelMembership.h"
#include "support/ReceivedLines.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace parlox::platform {
namespace {

constexpr int Wait = 5000;

const std::string Latin1Nick = "j\xE9r\xF4me"; // Windows-1252 bytes, not UTF-8
const std::string Utf8Nick = "k\xC3\xA9vin";   // "kévin" in UTF-8
const std::string Invalid = "x\xFF\xC3(\x80y"; // no encoding's text

QString shown(QtListView& list, int row) {
    return list.model()->data(list.model()->index(row, 0), Qt::DisplayRole).toString();
}

TEST(QtListView, KeepsTheBytesItIsGivenAndDecodesThemOnlyToShowThem) {
    QtListView list;
    list.resize(200, 300);
    list.add({{Latin1Nick, 1, "key1", "tag1"},
              {" " + Utf8Nick, 2, "key2", ""},
              {Invalid, 3, "key3", ""}});
    list.setHeader("Users: 3");
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.entry(0), (ListEntry{Latin1Nick, 1, "key1", "tag1"}));
    EXPECT_EQ(list.entry(1).text, " " + Utf8Nick);
    EXPECT_EQ(list.entry(2).text, Invalid);
    EXPECT_EQ(list.find("key3"), 2);
    // The leading blank of an entry (an operator's) is not shown as an indent.
    EXPECT_EQ(shown(list, 0), QString::fromUtf8("j\u00E9r\u00F4me"));
    EXPECT_EQ(shown(list, 1), QString::fromUtf8("k\u00E9vin"));
    EXPECT_EQ(list.header(), "Users: 3");
    EXPECT_EQ(list.model()->headerData(0, Qt::Horizontal).toString(), "Users: 3");

    // What the user clicks is what the program reads back, byte for byte.
    EXPECT_EQ(list.selectedText(), "");
    for (int row : {0, 2, 1}) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(row, 0)).center());
        EXPECT_EQ(list.selectedText(), list.entry(row).text) << row;
    }

    // A changed entry shows its new text where it was; a removed one takes its row with it.
    list.replace(0, {"lee", 3, "key1", ""});
    EXPECT_EQ(shown(list, 0), "lee");
    list.remove(0);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.find("key1"), -1);
    EXPECT_EQ(list.find("key2"), 0);
    EXPECT_EQ(list.selectedText(), " " + Utf8Nick);
}

TEST(QtListView, ShowsTheBeginningOfAVeryLongNameAndKeepsItWhole) {
    QtListView list;
    list.resize(200, 300);
    const std::string huge = "n" + std::string(200 * 1024, 'x');
    list.add({{huge, 1, huge, ""}, {"max", 1, "max", ""}});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    const QString text = shown(list, 0);
    EXPECT_LE(text.size(), static_cast<qsizetype>(QtListModel::MaxShownBytes + 1));
    EXPECT_TRUE(text.startsWith("nxxx"));
    EXPECT_TRUE(text.endsWith(QChar(0x2026)));
    EXPECT_EQ(list.entry(0).text, huge);
    EXPECT_EQ(list.find(huge), 0);
    EXPECT_FALSE(list.grab().isNull()); // painted with the long entry on screen
}

// The whole program over a QTcpServer that plays the IRC server.
class NickListProgramTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        app::CommandLine commandLine;
        commandLine.server = app::ServerAddress{"127.0.0.1", server.serverPort()};
        commandLine.nick = "kim";
        program = std::make_unique<app::Program>(commandLine, app::ProgramOptions{&boxes, [] {}});
        program->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, Wait));
        peer = server.nextPendingConnection();
        sent = std::make_unique<test::ReceivedLines>(*peer);
        ASSERT_TRUE(
            sent->waitFor([](const QByteArray& line) { return line.contains("user "); }, Wait));
    }
    void TearDown() override { program.reset(); }

    void send(const std::string& lines) {
        peer->write(lines.data(), static_cast<qint64>(lines.size()));
        peer->flush();
    }
    ListView* nickList(const std::string& channel) {
        conversation::ChannelWindow* window = program->directory().findChannelWindow(channel);
        return window ? &window->nickList() : nullptr;
    }
    bool listsCount(const std::string& channel, int count) {
        return QTest::qWaitFor(
            [&] {
                ListView* list = nickList(channel);
                return list && list->count() == count;
            },
            Wait);
    }

    QTcpServer server;
    QTcpSocket* peer = nullptr;
    std::unique_ptr<test::ReceivedLines> sent; // the lines the program sent
    ScriptedMessageBoxes boxes;
    std::unique_ptr<app::Program> program;
};

TEST_F(NickListProgramTest, MembersWithNamesInAnyEncodingComeAndGo) {
    send(":irc.test 001 kim :Welcome\r\n:kim!k@host JOIN :#x\r\n"
         ":irc.test 353 kim = #x :@kim " +
         Latin1Nick + " " + Utf8Nick + " " + Invalid + " max\r\n");
    ASSERT_TRUE(listsCount("#x", 5));
    ListView& list = *nickList("#x");
    EXPECT_TRUE(session::ChannelMembership::IsNickAlreadyThere(list, Latin1Nick));

    send(":" + Latin1Nick + "!j@host PART #x\r\n:" + Invalid + "!x@host QUIT :gone\r\n");
    ASSERT_TRUE(listsCount("#x", 3));
    EXPECT_FALSE(session::ChannelMembership::IsNickAlreadyThere(list, Latin1Nick));
    EXPECT_FALSE(session::ChannelMembership::IsNickAlreadyThere(list, Invalid));

    // The member with a UTF-8 nick changes it to a Latin-1 one and is given voice under it.
    send(":" + Utf8Nick + "!k@host NICK :" + Latin1Nick + "\r\n:kim!k@host MODE #x +v " +
         Latin1Nick + "\r\n:max!m@host PART #x\r\n");
    ASSERT_TRUE(listsCount("#x", 2));
    EXPECT_EQ(list.entry(1).text, Latin1Nick);
    EXPECT_EQ(list.entry(1).icon, 3);
    EXPECT_EQ(list.header(), "Users: 2");
}

} // namespace
} // namespace parlox::platform
