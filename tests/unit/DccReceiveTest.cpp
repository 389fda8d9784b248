// Receiving offered files: the prompt, the download window, existing files, data with its
// acknowledgements, and the ends of a transfer.
#include "StatusRig.h"
#include "TransferRig.h"
#include "ViewItems.h"

#include "transfer/SilenceWatch.h"

#include <gtest/gtest.h>

using namespace parlox;
using namespace parlox::test;
using Text = transfer::DownloadView::Text;
using Stage = transfer::DownloadWindow::Stage;
using namespace std::string_literals;

namespace {

// An offer of f.txt is saved here when no other file or running download holds that name. The
// tests compare file contents and the window's save path against it.
const std::filesystem::path Saved = MemoryTransferHost::Downloads / "f.txt";

// The rig's host records prompts, download windows and sockets instead of showing them, and the
// rig's offers come from kim. dccoffer only opens a prompt. The size line uses the prompt's KB
// text, and no window or socket exists until the user says Yes.
TEST(DccReceive, OfferAsksInAPromptOfItsOwn) {
    ReceiveRig rig;
    rig.receiver.dccoffer(ReceiveRig::offer("f.txt 3232235777 40123 5000"));
    ASSERT_EQ(rig.host.prompts.size(), 1u);
    const transfer::OfferPrompt& prompt = rig.host.prompts[0].prompt;
    EXPECT_EQ(prompt.caption, "Downloading: kim");
    EXPECT_EQ(prompt.text, "kim is trying to send you a file\n"
                           "Name: f.txt\n"
                           "Size: 4.883 KB\n"
                           "IP address:192.168.1.1\n"
                           "Warning: It may contain a virus or some trojan horse.\n"
                           "Please make sure that you know the other person\n"
                           "Do you want to receive it?");
    EXPECT_TRUE(prompt.yesEnabled);
    EXPECT_TRUE(rig.host.downloads.empty());
    EXPECT_TRUE(rig.host.sockets.created().empty()) << "nothing reaches the sender before Yes";
}

// A size of 0 still opens a prompt, but with Yes disabled. 3145728 bytes is exactly 3 MiB and
// shows as 3 MB.
TEST(DccReceive, PromptSizesAndTheDisabledYes) {
    ReceiveRig rig;
    rig.receiver.dccoffer(ReceiveRig::offer("e.txt 2130706433 4000 0"));
    rig.receiver.dccoffer(ReceiveRig::offer("m.bin 2130706433 4000 3145728"));
    ASSERT_EQ(rig.host.prompts.size(), 2u);
    EXPECT_FALSE(rig.host.prompts[0].prompt.yesEnabled);
    EXPECT_NE(rig.host.prompts[0].prompt.text.find("Size: 0 KB\n"), std::string::npos);
    EXPECT_TRUE(rig.host.prompts[1].prompt.yesEnabled);
    EXPECT_NE(rig.host.prompts[1].prompt.text.find("Size: 3 MB\n"), std::string::npos);
}

// answer(i, yes) answers the prompt at index i, in the order the prompts were opened. Answering
// the second prompt first starts a download on port 4001, so each prompt keeps its own offer.
TEST(DccReceive, TwoPromptsAnsweredApart) {
    ReceiveRig rig;
    rig.receiver.dccoffer(ReceiveRig::offer("a.txt 2130706433 4000 10"));
    rig.receiver.dccoffer(ReceiveRig::offer("b.txt 2130706433 4001 20"));
    ASSERT_EQ(rig.host.prompts.size(), 2u);
    rig.host.answer(1, true);
    ASSERT_EQ(rig.host.downloads.size(), 1u);
    EXPECT_EQ(rig.host.downloads.back().socket->port(), 4001);
    rig.host.answer(0, true);
    ASSERT_EQ(rig.host.downloads.size(), 2u);
    EXPECT_EQ(rig.host.downloads.back().socket->port(), 4000);
}

// Refused offers are told in the status window, one line each: no box, no prompt.
TEST(DccReceive, RefusedOffersOpenNothing) {
    // Both entry points check the offer. dccoffer refuses the address 0 case, and acceptOffer,
    // which skips the prompt, refuses the malformed fields. Each refusal adds one red status line.
    ReceiveRig rig;
    platform::TextStyle red;
    red.foreground = platform::colors::Red;
    // The same refused offer sent twice gives two lines, because refusals are not merged.
    for (int i = 0; i < 2; ++i)
        rig.receiver.dccoffer(ReceiveRig::offer("f.txt 0 4000 10"));
    const Item wrongAddress{
        "DCC Send request arrived with wrong ip address.Parlox can't download from this ip "
        "address because it never exists.The sender ip is 0.0.0.0\r\n",
        0, red};
    EXPECT_EQ(rig.status.items(), (std::vector<Item>{wrongAddress, wrongAddress}));

    const std::vector<std::pair<std::string, std::string>> malformed = {
        {"f.txt 2130706433 4000",
         ": it does not give a file name, an address, a port and a size.\r\n"},
        {"f.txt localhost 4000 10", ": its address is not a number.\r\n"},
        {"f.txt 2130706433 port 10", ": its port is not a number from 1 to 65535.\r\n"},
        {"f.txt 2130706433 4000 10KB", ": its size is not a number.\r\n"},
    };
    for (const auto& [fields, reason] : malformed) {
        // Clearing the status before each row means every row sees only its own line.
        rig.status.clear();
        rig.receiver.acceptOffer(ReceiveRig::offer(fields));
        EXPECT_EQ(rig.status.items(),
                  (std::vector<Item>{{"DCC SEND offer refused from kim" + reason, 0, red}}))
            << fields;
    }
    EXPECT_TRUE(rig.host.prompts.empty());
    EXPECT_TRUE(rig.host.downloads.empty());
    EXPECT_TRUE(rig.host.told.empty());
}

// A flood of offers opens a few prompts; the next offers wait and take a prompt as one closes,
// in the order they came; the offers beyond those are refused with a line each.
TEST(DccReceive, FloodOfOffersOpensAFewPromptsAndQueuesABoundedNumber) {
    // offered = open + waiting + 2, so exactly two offers find both the prompts and the queue
    // full. The expected refusals are the last two offers, so a full queue refuses newcomers and
    // keeps the older waiting offers.
    ReceiveRig rig;
    const std::size_t open = transfer::DccReceiver::MaxOpenPrompts;
    const std::size_t waiting = transfer::DccReceiver::MaxWaitingOffers;
    const std::size_t offered = open + waiting + 2;
    for (std::size_t i = 0; i < offered; ++i)
        rig.receiver.dccoffer(ReceiveRig::offer("f" + std::to_string(i) + ".txt 2130706433 " +
                                                std::to_string(5000 + i) + " 10"));
    ASSERT_EQ(rig.host.prompts.size(), open);
    EXPECT_EQ(rig.receiver.waitingOffers(), waiting);
    platform::TextStyle red;
    red.foreground = platform::colors::Red;
    const auto refused = [&](std::size_t i) {
        return Item{"DCC SEND offer refused from kim: too many offers are waiting for an answer "
                    "(the file f" +
                        std::to_string(i) + ".txt).\r\n",
                    0, red};
    };
    EXPECT_EQ(rig.status.items(), (std::vector<Item>{refused(offered - 2), refused(offered - 1)}));

    // Yes fetches that prompt's offer and the first waiting offer takes its place; so does No.
    rig.host.answer(1, true);
    ASSERT_EQ(rig.host.downloads.size(), 1u);
    EXPECT_EQ(rig.host.downloads.back().socket->port(), 5001);
    // prompts keeps closed prompts as well, so after one answer it holds open + 1 entries;
    // openPrompts counts only those still open.
    ASSERT_EQ(rig.host.prompts.size(), open + 1);
    // The first waiting offer is f{open}. Expecting f3.txt here and f4.txt below holds only while
    // MaxOpenPrompts is 3.
    EXPECT_NE(rig.host.prompts.back().prompt.text.find("Name: f3.txt\n"), std::string::npos);
    rig.host.answer(0, false);
    EXPECT_NE(rig.host.prompts.back().prompt.text.find("Name: f4.txt\n"), std::string::npos);
    EXPECT_EQ(rig.host.openPrompts(), open);
    EXPECT_EQ(rig.receiver.waitingOffers(), waiting - 2);

    // Every waiting offer is asked in turn, never more than a few at once.
    for (std::size_t i = 0; i < rig.host.prompts.size(); ++i) {
        if (rig.host.prompts[i].open())
            rig.host.answer(i, false);
        EXPECT_LE(rig.host.openPrompts(), open);
    }
    EXPECT_EQ(rig.host.prompts.size(), open + waiting);
    EXPECT_EQ(rig.receiver.openPrompts(), 0u);
    EXPECT_EQ(rig.receiver.waitingOffers(), 0u);
    EXPECT_EQ(rig.host.downloads.size(), 1u);

    // With the prompts free again, an offer is asked at once.
    rig.receiver.dccoffer(ReceiveRig::offer("g.txt 2130706433 4000 10"));
    EXPECT_EQ(rig.host.openPrompts(), 1u);
    EXPECT_EQ(rig.status.items().size(), 2u);
}

// A nick or a file name of any length shows its beginning and its end, in the prompt and in a
// refusal's line.
TEST(DccReceive, LongNickAndNameAreShortenedWhereShown) {
    // The offers are built by hand so they can carry a nick of 200000 bytes. Where the nick is
    // shown, it keeps 20 bytes from each end, and the name keeps 40 from each end. Both are joined
    // by a U+2026 ellipsis, in the prompt and in the refusal line alike.
    ReceiveRig rig;
    const std::string nick = std::string(100000, 'a') + std::string(100000, 'z');
    const std::string name = std::string(200, 'n') + ".txt";
    const auto from = [&](const std::string& fields) {
        return irc::Message(":" + nick +
                            "!~k@host.example PRIVMSG lee :\x01"
                            "DCC SEND " +
                            fields + "\x01\r\n");
    };
    const std::string shownNick = std::string(20, 'a') + "\u2026" + std::string(20, 'z');
    const std::string shownName = std::string(40, 'n') + "\u2026" + std::string(36, 'n') + ".txt";

    rig.receiver.dccoffer(from(name + " 2130706433 4000 10"));
    ASSERT_EQ(rig.host.prompts.size(), 1u);
    const transfer::OfferPrompt& prompt = rig.host.prompts[0].prompt;
    EXPECT_EQ(prompt.caption, "Downloading: " + shownNick);
    EXPECT_EQ(prompt.text.substr(0, prompt.text.find("\nSize")),
              shownNick + " is trying to send you a file\nName: " + shownName);

    // This offer has three fields only, so it is refused, and the refusal line uses the shortened
    // nick.
    rig.receiver.dccoffer(from(name + " 2130706433 4000"));
    platform::TextStyle red;
    red.foreground = platform::colors::Red;
    EXPECT_EQ(rig.status.items(),
              (std::vector<Item>{{"DCC SEND offer refused from " + shownNick +
                                      ": it does not give a file name, an address, a port and a "
                                      "size.\r\n",
                                  0, red}}));

    // The download window still fetches the file under its whole name.
    rig.host.answer(0, true);
    // answer(0, true) takes the first prompt. The window's File text carries the full 204-byte
    // name.
    ASSERT_EQ(rig.host.downloads.size(), 1u);
    EXPECT_EQ(rig.host.downloads.back().view.text(Text::File), name);
}

TEST(DccReceive, AcceptedOfferFillsTheWindowAndConnects) {
    // acceptOffer opens the download window at once, without a prompt, and starts connecting to
    // the offered address; 2130706433 is 127.0.0.1. The save path is known before any data
    // arrives, and progressMax is the announced size.
    ReceiveRig rig;
    rig.receiver.acceptOffer(ReceiveRig::offer("f.txt 2130706433 4000 5000"));
    ASSERT_EQ(rig.host.downloads.size(), 1u);
    MemoryTransferHost::Download& d = rig.host.downloads.back();
    const std::map<Text, std::string> expected = {
        {Text::File, "f.txt"},
        {Text::Size, "Size:              4.88KB"},
        {Text::Percent, "Percent"},
        {Text::Address, "127.0.0.1:4000"},
        {Text::Nick, "kim"},
        {Text::Progress, "Received 0 out of 5000"},
        {Text::SavePath, Saved.string()},
        {Text::Received, "Recieved: 0"},
    };
    EXPECT_EQ(d.view.texts, expected);
    EXPECT_EQ(d.view.progress, 0u);
    EXPECT_EQ(d.view.progressMax, 5000u);
    EXPECT_EQ(d.view.windowFrame.caption(), "Downloading from kim");
    EXPECT_EQ(d.view.windowFrame.geometry().width, 5610);
    EXPECT_EQ(d.view.windowFrame.geometry().height, 1840);
    EXPECT_TRUE(d.view.windowFrame.visible());
    EXPECT_EQ(d.socket->state(), platform::Socket::Connecting);
    EXPECT_EQ(d.socket->host(), "127.0.0.1");
    EXPECT_EQ(d.socket->port(), 4000);
}

TEST(DccReceive, DataIsWrittenAndAcknowledgedUntilComplete) {
    ReceiveRig rig;
    // The Downloads folder does not exist beforehand; accepting the offer creates it.
    MemoryTransferHost::Download& d = rig.accept("f.txt 2130706433 4000 2000");
    EXPECT_TRUE(rig.host.files.hasFolder(MemoryTransferHost::Downloads)) << "made when missing";
    const std::string first(1460, 'a'), second(540, 'b');

    // Each arrival is written and then acknowledged with the total so far. 1460 is 0x05B4, and
    // 1460 / 2000 rounds to 73 percent.
    d.socket->receive(first);
    EXPECT_EQ(d.socket->sent(), "\0\0\x05\xb4"s);
    EXPECT_EQ(d.view.text(Text::Percent), "73 percent Completed");
    EXPECT_EQ(d.view.text(Text::Progress), "Received 1460 out of 2000");
    EXPECT_EQ(d.view.text(Text::Received), "Recieved: 1460");
    EXPECT_EQ(d.view.progress, 1460u);
    EXPECT_EQ(d.view.windowFrame.caption(), "Downloading from kim");

    // clearSent means the next check sees only the new acknowledgement.
    d.socket->clearSent();
    d.socket->receive(second);
    // 2000 is 0x07D0. Reaching the announced size switches the texts and the caption to complete.
    EXPECT_EQ(d.socket->sent(), "\0\0\x07\xd0"s);
    EXPECT_EQ(d.view.text(Text::Percent), "100 percent Completed");
    EXPECT_EQ(d.view.text(Text::Received), "File Transfer Complete");
    EXPECT_EQ(d.view.windowFrame.caption(), "Downloading Complete from kim");
    EXPECT_EQ(rig.host.files.bytesOf(Saved), first + second);

    // The sender closes: the file closes and the window keeps its texts.
    d.socket->peerClose();
    // A close after the full size ends the transfer but keeps the complete texts, and the window
    // stays open, with a closed count of 0.
    EXPECT_EQ(d.window->stage(), Stage::Ended);
    EXPECT_EQ(d.view.text(Text::Received), "File Transfer Complete");
    EXPECT_EQ(d.view.closed, 0);
}

TEST(DccReceive, DataBeyondTheAnnouncedSizeIsNotWritten) {
    // The excess in the arrival that completes the file, or in one after it.
    const std::vector<std::vector<std::size_t>> arrivals = {{2500}, {1500, 1000}, {2000, 300}};
    for (const std::vector<std::size_t>& sizes : arrivals) {
        SCOPED_TRACE(sizes.size() == 1 ? "one arrival" : std::to_string(sizes[0]) + " first");
        ReceiveRig rig;
        MemoryTransferHost::Download& d = rig.accept("f.txt 2130706433 4000 2000");
        std::string sent;
        for (std::size_t size : sizes) {
            // The fill byte depends on the bytes already sent, so bytes from the wrong arrival
            // would show in the file. The 1000 bytes after 1500 are s, since 1500 % 26 = 18.
            const std::string bytes(size, static_cast<char>('a' + sent.size() % 26));
            sent += bytes;
            d.socket->receive(bytes);
        }
        // Only the first 2000 bytes reach the disk, however the data was split.
        EXPECT_EQ(rig.host.files.bytesOf(Saved), sent.substr(0, 2000));
        const std::string acks = d.socket->sent();
        // The last acknowledgement counts what was written, 2000 as 0x07D0, not the 2500 bytes
        // that came.
        EXPECT_EQ(acks.substr(acks.size() - 4), "\0\0\x07\xd0"s) << "the last counts 2000";
        EXPECT_EQ(d.view.text(Text::Percent),
                  "The sender sent more than the 2000 bytes it announced; the rest was not "
                  "written");
        EXPECT_EQ(d.view.text(Text::Progress), "Received 2000 out of 2000");
        EXPECT_EQ(d.view.progress, 2000u);
        // Excess data ends the transfer and closes the socket, and the Percent text carries the
        // notice.
        EXPECT_EQ(d.window->stage(), Stage::Ended);
        EXPECT_EQ(d.socket->state(), platform::Socket::Closed);
        EXPECT_TRUE(d.view.windowFrame.visible()) << "the window stays to say so";
    }
}

TEST(DccReceive, OfferWithoutASizeTakesWhateverComes) {
    // Size 0 announces nothing to hold the sender to (the prompt offers no Yes for it).
    ReceiveRig rig;
    // With size 0 there is no end to reach. Each arrival is written and acknowledged, and the
    // transfer stays Receiving.
    MemoryTransferHost::Download& d = rig.accept("f.txt 2130706433 4000 0");
    d.socket->receive("abc");
    d.socket->receive("defg");
    EXPECT_EQ(rig.host.files.bytesOf(Saved), "abcdefg");
    // These are two 4-byte acknowledgements, 3 and then 7. The width is 4 because the announced
    // size 0 fits in 32 bits.
    EXPECT_EQ(d.socket->sent(), "\0\0\0\x03\0\0\0\x07"s);
    // percentOf with a zero whole gives 100, so Percent reads 100 from the first byte, while
    // Received shows the count, not complete.
    EXPECT_EQ(d.view.text(Text::Percent), "100 percent Completed");
    EXPECT_EQ(d.view.text(Text::Received), "Recieved: 7");
    EXPECT_EQ(d.window->stage(), Stage::Receiving);
}

TEST(DccReceive, FullDiskIsToldAndNeverCalledComplete) {
    struct Case {
        std::size_t freeSpace;
        std::vector<std::string> arrivals;
        std::string kept;
        std::string acknowledged;
    };
    // With 0 bytes free, nothing is written or acknowledged. With 6 free, 0123 fits and is
    // acknowledged as 4. Of 456789 only 45 fits; those two bytes stay on disk, but no
    // acknowledgement is sent for them.
    const std::vector<Case> cases = {
        {0, {"0123456789"}, "", ""},
        {6, {"0123", "456789"}, "012345", "\0\0\0\x04"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freeSpace);
        ReceiveRig rig;
        rig.host.files.setFreeSpace(c.freeSpace);
        MemoryTransferHost::Download& d = rig.accept("f.txt 2130706433 4000 10");
        for (const std::string& bytes : c.arrivals)
            d.socket->receive(bytes);
        EXPECT_EQ(d.view.text(Text::Percent), "The file cannot be written: disk full");
        EXPECT_EQ(rig.host.files.bytesOf(Saved), c.kept) << "what was written stays";
        EXPECT_EQ(d.socket->sent(), c.acknowledged) << "only what reached the disk";
        EXPECT_NE(d.view.text(Text::Received), "File Transfer Complete");
        // The caption stays as it was during the transfer.
        EXPECT_EQ(d.view.windowFrame.caption(), "Downloading from kim");
        EXPECT_EQ(d.window->stage(), Stage::Ended);
        EXPECT_EQ(d.socket->state(), platform::Socket::Closed);
    }
}

TEST(DccReceive, SecondDownloadOfANameInProgressGetsItsOwnFile) {
    ReceiveRig rig;
    MemoryTransferHost::Download& first = rig.accept("f.txt 2130706433 4000 5");
    MemoryTransferHost::Download& second = rig.accept("f.txt 2130706433 4001 3");
    MemoryTransferHost::Download& third = rig.accept("f.txt 2130706433 4002 3");
    // A name held by a running download counts as taken. So the second and third offers get the
    // numbered names f (2).txt and f (3).txt.
    const std::filesystem::path two = MemoryTransferHost::Downloads / "f (2).txt";
    EXPECT_EQ(second.window->savePath(), two);
    EXPECT_EQ(second.view.text(Text::SavePath), two.string());
    EXPECT_EQ(third.window->savePath(), MemoryTransferHost::Downloads / "f (3).txt");
    first.socket->receive("abcde");
    second.socket->receive("xyz");
    EXPECT_EQ(rig.host.files.bytesOf(Saved), "abcde");
    EXPECT_EQ(rig.host.files.bytesOf(two), "xyz");
    EXPECT_EQ(second.view.text(Text::Received), "File Transfer Complete");

    // A name is free again once its download ends; the file it left is then asked about.
    second.socket->peerClose();
    // The second download has ended, so f (2).txt is free again. A 3-byte file is already there
    // and the offer is 3 bytes, so the host is given the same-size notice.
    MemoryTransferHost::Download& fourth = rig.accept("f.txt 2130706433 4003 3");
    EXPECT_EQ(fourth.window->savePath(), two);
    EXPECT_EQ(rig.host.told, std::vector<std::string>{"File already exists and has the same size "
                                                      "as received.Downloading ignored.."});
    // A closed window frees its name too.
    first.window->closeClicked();
    // Closing the first window frees f.txt, and this offer gets it back as its save path.
    EXPECT_EQ(rig.accept("f.txt 2130706433 4004 5").window->savePath(), Saved);
}

TEST(DccReceive, FilesAbove4GiBAreAcknowledgedInEightBytes) {
    ReceiveRig rig;
    // 4294967297 is 2^32 + 1, above 32 bits, so even the acknowledgement of 3 bytes takes eight
    // bytes.
    MemoryTransferHost::Download& d = rig.accept("big.iso 2130706433 4000 4294967297");
    EXPECT_EQ(d.view.progressMax, 4294967297u);
    d.socket->receive("abc");
    EXPECT_EQ(d.socket->sent(), "\0\0\0\0\0\0\0\x03"s);
}

TEST(DccReceive, OfferedPathsLandInsideTheDownloadsFolder) {
    ReceiveRig rig;
    // The offered ../../.bashrc becomes bashrc inside Downloads. The test also checks that a path
    // outside the folder stays absent.
    MemoryTransferHost::Download& d = rig.accept("../../.bashrc 2130706433 4000 3");
    d.socket->receive("abc");
    EXPECT_EQ(d.window->savePath(), MemoryTransferHost::Downloads / "bashrc");
    EXPECT_EQ(rig.host.files.bytesOf(MemoryTransferHost::Downloads / "bashrc"), "abc");
    EXPECT_FALSE(rig.host.files.exists("/opt/.bashrc"));
}

TEST(DccReceive, ExistingFileOfTheSameSizeIsLeftAlone) {
    ReceiveRig rig;
    // A 5-byte file is already at the save path, and the offer is also 5 bytes.
    rig.host.files.setFile(Saved, "12345");
    MemoryTransferHost::Download& d = rig.accept("f.txt 2130706433 4000 5");
    EXPECT_EQ(rig.host.told, std::vector<std::string>{"File already exists and has the same size "
                                                      "as received.Downloading ignored.."});
    // The download is dropped at once. The socket closes, the window is hidden and closed once,
    // and later bytes are neither written nor acknowledged.
    EXPECT_EQ(d.socket->state(), platform::Socket::Closed);
    EXPECT_FALSE(d.view.windowFrame.visible());
    EXPECT_EQ(d.view.closed, 1);
    d.socket->receive("xxxxx");
    EXPECT_EQ(rig.host.files.bytesOf(Saved), "12345");
    EXPECT_EQ(d.socket->sent(), "");
}

TEST(DccReceive, ShorterOrLongerFileIsOverwrittenOnlyOnYes) {
    struct Case {
        std::string existing;
        const char* question;
    };
    // An existing file that is smaller or larger is asked about in the same way, through the
    // window's question list, each case with its own text.
    const std::vector<Case> cases = {
        {"12", "File already exists but it has a smaller size.Do you want to overwrite the "
               "existing file?."},
        {"1234567", "File already exists but it has a larger size.Do you want to overwrite the "
                    "existing file?."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing);
        ReceiveRig rig;
        rig.host.files.setFile(Saved, c.existing);
        MemoryTransferHost::Download& d = rig.accept("f.txt 2130706433 4000 5");
        ASSERT_EQ(d.view.questions.size(), 1u);
        EXPECT_EQ(d.view.questions[0].text, c.question);
        // What arrives while the user decides waits on the connection.
        d.socket->receive("ab");
        // Bytes that came before the answer are neither written nor acknowledged yet.
        EXPECT_EQ(rig.host.files.bytesOf(Saved), c.existing);
        EXPECT_EQ(d.socket->sent(), "");
        // Yes replaces the file rather than appending to it. The waiting ab is written from the
        // start and then acknowledged as 2.
        d.view.answer(true);
        EXPECT_EQ(rig.host.files.bytesOf(Saved), "ab");
        EXPECT_EQ(d.socket->sent(), "\0\0\0\x02"s);
        d.socket->receive("cde");
        EXPECT_EQ(rig.host.files.bytesOf(Saved), "abcde");
        EXPECT_EQ(d.view.text(Text::Received), "File Transfer Complete");
    }
}

TEST(DccReceive, ShorterFileKeptOnNo) {
    ReceiveRig rig;
    rig.host.files.setFile(Saved, "12");
    MemoryTransferHost::Download& d = rig.accept("f.txt 2130706433 4000 5");
    // No ends the download as a same-size file does: the socket closes, the window is hidden and
    // closed once, and the old two bytes are kept.
    d.view.answer(false);
    EXPECT_EQ(d.socket->state(), platform::Socket::Closed);
    EXPECT_FALSE(d.view.windowFrame.visible());
    EXPECT_EQ(d.view.closed, 1);
    d.socket->receive("abc");
    EXPECT_EQ(rig.host.files.bytesOf(Saved), "12");
    EXPECT_EQ(d.socket->sent(), "");
}

TEST(DccReceive, FileThatCannotBeWrittenIsReportedInTheWindow) {
    ReceiveRig rig;
    rig.host.files.addFolder(MemoryTransferHost::Downloads);
    // The folder exists, but the file in it cannot be opened for writing, so the failure comes at
    // accept, before any data.
    rig.host.files.makeUnwritable(Saved);
    MemoryTransferHost::Download& d = rig.accept("f.txt 2130706433 4000 5");
    EXPECT_EQ(d.view.text(Text::Percent), "The file cannot be written: " + Saved.string());
    EXPECT_EQ(d.socket->state(), platform::Socket::Closed);
    EXPECT_EQ(d.window->stage(), Stage::Ended);
    EXPECT_TRUE(d.view.windowFrame.visible()) << "the window stays to say so";

    // A write failing midway is told the same way, and nothing is acknowledged for it.
    ReceiveRig other;
    MemoryTransferHost::Download& e = other.accept("f.txt 2130706433 4000 5");
    // failWrites is set after accept, so opening the file succeeded and the first write is the one
    // that fails.
    other.host.files.failWrites(Saved);
    e.socket->receive("ab");
    EXPECT_EQ(e.view.text(Text::Percent), "The file cannot be written: " + Saved.string());
    // Bytes that did not reach the disk are not acknowledged.
    EXPECT_EQ(e.socket->sent(), "");
    EXPECT_EQ(e.socket->state(), platform::Socket::Closed);
}

TEST(DccReceive, UnwritableDownloadsFolderIsReported) {
    ReceiveRig rig;
    rig.host.files.makeUnwritable(MemoryTransferHost::Downloads);
    MemoryTransferHost::Download& d = rig.accept("f.txt 2130706433 4000 5");
    // An unwritable folder is reported with the file's path, in the same text as an unwritable
    // file.
    EXPECT_EQ(d.view.text(Text::Percent), "The file cannot be written: " + Saved.string());
    EXPECT_EQ(d.window->stage(), Stage::Ended);
}

TEST(DccReceive, ErrorAndCloseEndTheTransfer) {
    ReceiveRig rig;
    MemoryTransferHost::Download& d = rig.accept("f.txt 2130706433 4000 5");
    d.socket->receive("ab");
    // closeClicked in the middle of a transfer closes the socket and the window and ends the
    // transfer.
    d.window->closeClicked();
    EXPECT_EQ(d.socket->state(), platform::Socket::Closed);
    EXPECT_EQ(d.view.closed, 1);
    EXPECT_EQ(d.window->stage(), Stage::Ended);

    // A sender that goes away part way: what came stays on disk and the window says how much.
    ReceiveRig cut;
    MemoryTransferHost::Download& c = cut.accept("f.txt 2130706433 4000 5");
    c.socket->receive("abc");
    c.socket->peerClose();
    EXPECT_EQ(c.window->stage(), Stage::Ended);
    // The text gives both the received count and the announced size, 3 of 5.
    EXPECT_EQ(c.view.text(Text::Percent), "Connection lost: 3 out of 5 bytes received");
    EXPECT_EQ(cut.host.files.bytesOf(Saved), "abc");

    // A connection that fails before connecting leaves the window with its texts.
    ReceiveRig other;
    // acceptOffer on its own leaves the socket still connecting. A close then ends the download
    // without changing any text, and before any file is made.
    other.receiver.acceptOffer(ReceiveRig::offer("f.txt 2130706433 4000 5"));
    MemoryTransferHost::Download& e = other.host.downloads.back();
    e.socket->peerClose();
    EXPECT_EQ(e.window->stage(), Stage::Ended);
    EXPECT_EQ(e.view.text(Text::Percent), "Percent");
    EXPECT_FALSE(other.host.files.exists(Saved));
}

// A sender that says nothing for three minutes ends the download: what came stays on disk and
// the window says so, and never calls it complete unless the file had all come.
TEST(DccReceive, SilentSenderEndsTheDownloadAndKeepsWhatCame) {
    // tickSilence delivers up to the given number of timer ticks and returns how many the download
    // took.
    constexpr int Silence = transfer::SilenceWatch::TicksToSilence;
    struct Case {
        const char* arrived;
        std::string percent;
        std::string received;
    };
    const std::vector<Case> cases = {
        {"", "Transfer stopped: no data for 3 minutes; 0 out of 5 bytes received", "Recieved: 0"},
        {"abc", "Transfer stopped: no data for 3 minutes; 3 out of 5 bytes received",
         "Recieved: 3"},
        // The whole file came and the sender never closed: the texts stay as they were.
        {"abcde", "100 percent Completed", "File Transfer Complete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrived);
        ReceiveRig rig;
        MemoryTransferHost::Download& d = rig.accept("f.txt 2130706433 4000 5");
        if (*c.arrived)
            d.socket->receive(c.arrived);
        // The watch runs on the timer at TickMs per tick, and TicksToSilence ticks make up the
        // three minutes.
        EXPECT_EQ(d.timer->interval(), transfer::SilenceWatch::TickMs);
        EXPECT_EQ(tickSilence(*d.timer, Silence - 1), Silence - 1);
        EXPECT_EQ(d.window->stage(), Stage::Receiving);
        // One tick short of the limit the download is still receiving. The next tick ends it, so
        // only 1 of the 10 ticks is taken.
        EXPECT_EQ(tickSilence(*d.timer, 10), 1) << "stopped at three minutes";
        EXPECT_EQ(d.window->stage(), Stage::Ended);
        EXPECT_EQ(d.socket->state(), platform::Socket::Closed);
        EXPECT_EQ(d.view.text(Text::Percent), c.percent);
        EXPECT_EQ(d.view.text(Text::Received), c.received);
        // Whatever arrived stays on disk in every case.
        EXPECT_EQ(rig.host.files.bytesOf(Saved), c.arrived);
        EXPECT_EQ(d.view.closed, 0) << "the window stays to say so";
    }
}

TEST(DccReceive, ArrivingBytesAndAnOpenQuestionHoldTheSilenceOff) {
    constexpr int Silence = transfer::SilenceWatch::TicksToSilence;
    ReceiveRig rig;
    MemoryTransferHost::Download& d = rig.accept("f.txt 2130706433 4000 5");
    // Every arrival starts the three minutes afresh.
    for (const char* bytes : {"a", "b", "c"}) {
        // Silence - 1 ticks and then an arrival, three times over. If arrivals did not restart the
        // count, the total would pass the limit well before the end.
        tickSilence(*d.timer, Silence - 1);
        d.socket->receive(bytes);
    }
    EXPECT_EQ(tickSilence(*d.timer, Silence - 1), Silence - 1);
    EXPECT_EQ(d.window->stage(), Stage::Receiving);
    // After the last byte the full count runs again, and its final tick ends the download.
    EXPECT_EQ(tickSilence(*d.timer, 10), 1);
    EXPECT_EQ(d.view.text(Text::Percent),
              "Transfer stopped: no data for 3 minutes; 3 out of 5 bytes received");

    // While the user decides about an existing file the sender waits for an answer, so its
    // silence is not counted; it is once the user has answered.
    ReceiveRig asking;
    asking.host.files.setFile(Saved, "12");
    MemoryTransferHost::Download& q = asking.accept("f.txt 2130706433 4000 5");
    ASSERT_EQ(q.view.questions.size(), 1u);
    // No tick is taken while the question is open, however many are sent, and the stage stays
    // Deciding.
    EXPECT_EQ(tickSilence(*q.timer, 10 * Silence), 0);
    EXPECT_EQ(q.window->stage(), Stage::Deciding);
    q.view.answer(true);
    // After Yes the count starts from zero. No data comes, so exactly Silence ticks end the
    // download.
    EXPECT_EQ(tickSilence(*q.timer, 10 * Silence), Silence);
    EXPECT_EQ(q.window->stage(), Stage::Ended);
}

TEST(DccReceive, WindowControls) {
    ReceiveRig rig;
    MemoryTransferHost::Download& d = rig.accept("f.txt 2130706433 4000 5");
    // unfold and fold switch the window between its two heights.
    d.window->unfold();
    EXPECT_EQ(d.view.windowFrame.geometry().height, 4410);
    d.window->fold();
    EXPECT_EQ(d.view.windowFrame.geometry().height, 1840);
    d.window->focusLost();
    EXPECT_EQ(d.view.windowFrame.showState(), platform::ShowState::Minimized);
    // Opening the folder and the file goes through the host, which records the paths in call
    // order.
    d.window->openFolderClicked();
    d.window->openFileClicked();
    EXPECT_EQ(rig.host.opened,
              (std::vector<std::filesystem::path>{MemoryTransferHost::Downloads, Saved}));
    // downloadnow again closes the connection first.
    d.window->downloadnow();
    // The old connection is closed once, and a new one is connecting.
    EXPECT_EQ(d.socket->closeCalls(), 1);
    EXPECT_EQ(d.socket->state(), platform::Socket::Connecting);
}

// The engine hands private DCC SEND offers to the handler the program sets.
TEST(DccReceive, EngineHandsOffersToTheReceiver) {
    EngineRig rig;
    MemoryTransferHost host;
    transfer::DccReceiver receiver(host, rig.view);
    // The receiver must be set before the line arrives. The offer then goes to the receiver's
    // prompt, and nothing is sent back to the server.
    rig.engine.setDccOffers(receiver);
    rig.connect();
    rig.receive(":kim!k@h PRIVMSG lee :\x01"
                "DCC SEND f.txt 2130706433 4000 5000\x01\r\n");
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].prompt.caption, "Downloading: kim");
    EXPECT_EQ(rig.directory.count(), 3u) << "no private window";
    EXPECT_EQ(rig.socket().sent(), "");
}

} // namespace
