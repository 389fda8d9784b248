// Sending files: the Send command's checks and offer, the sending window's blocks paced by
// acknowledgements, its completion and failures, the send table's slots, and acknowledgements
// of both widths.
#include "StatusRig.h"
#include "TransferRig.h"

#include "transfer/Acknowledgement.h"
#include "transfer/AcknowledgementReader.h"
#include "transfer/DccSender.h"
#include "transfer/SendTable.h"
#include "transfer/SilenceWatch.h"

#include <gtest/gtest.h>

using namespace parlox;
using namespace parlox::test;
using Text = transfer::SendView::Text;
using Stage = transfer::SendWindow::Stage;
using namespace std::string_literals;

namespace {

const std::filesystem::path Chosen = "/home/lee/my holiday pic.jpg";

// Byte i is i*7 plus i/256, so the pattern does not repeat every 256 bytes; a block read from the
// wrong offset, even one 2048 bytes away, compares unequal. Every size gives the same prefix, so a
// shorter or longer file still matches `file` for as long as both run.
std::string patterned(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 256);
    return bytes;
}

// The Send command over a connected status window and the memory host; the chosen file holds
// `size` patterned bytes.
struct SendRig {
    // Declared before `sender` so the connection, state and memory host exist when the sender's
    // initializer takes references to them; reordering these fields would hand the sender
    // unconstructed members.
    StatusRig server;
    MemoryTransferHost host;
    transfer::DccSender sender{host, server.connection, server.state, host.files};
    std::string file;

    // The default of 5000 bytes is what most tests trace: blocks of 2048, 2048 and 904.
    explicit SendRig(std::size_t size = 5000) : file(patterned(size)) {
        server.connect();
        // The chosen path holds the patterned bytes and the host's file dialog answers with that
        // path, so `sendFile` reaches the offer without a real file system.
        host.files.setFile(Chosen, file);
        host.chosen = Chosen;
    }
    std::string offers() { return server.socket().sent(); }
    // Sends to nightowl and lets the receiver connect: the window sending its first block.
    MemoryTransferHost::Send& connected() {
        // `sendFile` takes the nick directly, skipping the selection and prompt that `send` goes
        // through; each call appends one entry to `host.sends`.
        sender.sendFile("nightowl");
        MemoryTransferHost::Send& send = host.sends.back();
        // The connection request carries the id 7, which later tests read back through
        // `acceptedRequest`.
        send.socket->requestConnection(7);
        return send;
    }
};

// The receiver has `count` bytes: one acknowledgement arrives.
void acknowledge(PeerSocket& socket, std::uint64_t count, std::uint64_t size) {
    // The acknowledgement is built for a file of `size` bytes and delivered as a single arrival on
    // the socket, which is what prompts the sending window to put out its next block.
    socket.receive(transfer::acknowledgement(count, size));
}

TEST(DccSend, SendCommandListensAndOffersTheFile) {
    SendRig rig;
    // The selected nick carries a leading status sign, which the target loses while the selection
    // itself stays unchanged.
    rig.server.state.globalListMenu = "@nightowl";
    rig.sender.send();
    EXPECT_EQ(rig.host.dialogTitles, std::vector<std::string>{"Dcc Sending to nightowl"});
    ASSERT_EQ(rig.host.sends.size(), 1u);
    MemoryTransferHost::Send& send = rig.host.sends.back();
    EXPECT_EQ(send.window->stage(), Stage::Waiting);
    EXPECT_EQ(send.socket->state(), platform::Socket::Listening);
    EXPECT_EQ(send.view.text(Text::Status), "Waiting for remote to establish connection");
    EXPECT_EQ(send.view.windowFrame.tag(), "dcc 1");
    EXPECT_EQ(send.view.windowFrame.caption(), "DCC nightowl");
    EXPECT_TRUE(send.view.windowFrame.visible());
    EXPECT_EQ(send.view.progressMax, 5000u);
    EXPECT_FALSE(send.view.finished) << "Cancel shows until the file has gone";
    // The offered name has its spaces replaced by underscores; the port is read from the listening
    // socket because it is assigned there, and the last field is the file size.
    EXPECT_EQ(rig.offers(), "PRIVMSG nightowl :\x01"
                            "DCC SEND my_holiday_pic.jpg 2130706433 " +
                                std::to_string(send.socket->localPort()) + " 5000\x01\r\n");

    // The first send takes slot 1, matching the window tag "dcc 1", and the table keeps the nick,
    // address, path and size under that slot.
    const transfer::SendEntry* entry = rig.sender.table().entry(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->nick, "nightowl");
    EXPECT_EQ(entry->address, "2130706433");
    EXPECT_EQ(entry->path, Chosen);
    EXPECT_EQ(entry->size, 5000u);
    EXPECT_EQ(rig.server.state.globalListMenu, "@nightowl") << "left as it was set";
}

TEST(DccSend, TargetNickLosesOneLeadingStatusSign) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"@nightowl", "nightowl"}, {"++sky", "+sky"}, {"kim", "kim"}, {"@", ""}};
    // Only one leading sign goes: "++sky" keeps one plus. A selection that is nothing but a sign
    // leaves an empty target, and that case must open no window.
    for (const auto& [selected, target] : cases) {
        SendRig rig;
        rig.server.state.globalListMenu = selected;
        rig.sender.send();
        if (target.empty()) {
            EXPECT_TRUE(rig.host.sends.empty()) << selected;
            continue;
        }
        // rfind with position 0 only matches at the start, so this checks that the offer begins
        // with the stripped target.
        EXPECT_EQ(rig.offers().rfind("PRIVMSG " + target + " :\x01", 0), 0u) << selected;
    }
}

TEST(DccSend, EmptySelectionAsksForTheNick) {
    SendRig rig;
    // A typed nick loses its leading sign just as a selected one does, so "+dana" is offered to
    // "dana".
    rig.host.typed = "+dana";
    rig.sender.send();
    ASSERT_EQ(rig.host.asked.size(), 1u);
    EXPECT_EQ(rig.host.asked[0].first, "enter a nick");
    EXPECT_EQ(rig.host.dialogTitles, std::vector<std::string>{"Dcc Sending to dana"});
    EXPECT_EQ(rig.offers().rfind("PRIVMSG dana :", 0), 0u);

    // No nick, typed or cancelled: no dialog, no window, no offer.
    for (std::optional<std::string> typed :
         {std::optional<std::string>(""), std::optional<std::string>()}) {
        SendRig none;
        none.host.typed = typed;
        none.sender.send();
        EXPECT_TRUE(none.host.dialogTitles.empty());
        EXPECT_TRUE(none.host.sends.empty());
        EXPECT_EQ(none.offers(), "");
    }
}

TEST(DccSend, SendCommandStopsBeforeAnyWindow) {
    struct Case {
        const char* name;
        std::function<void(SendRig&)> arrange;
        std::vector<std::string> told;
        std::vector<std::string> warned;
    };
    // Each case breaks one precondition of sendFile. Only the unconnected case and the empty file
    // say anything, the first through `told` and the second through `warned`. A cancelled dialog
    // or a file that will not open stops silently.
    const std::vector<Case> cases = {
        {"not connected",
         [](SendRig& rig) { rig.server.socket().setState(0); },
         {"connect first"},
         {}},
        {"dialog cancelled", [](SendRig& rig) { rig.host.chosen.reset(); }, {}, {}},
        {"file cannot be opened", [](SendRig& rig) { rig.host.chosen = "/home/lee/gone"; }, {}, {}},
        {"empty file",
         [](SendRig& rig) { rig.host.files.setFile(Chosen, ""); },
         {},
         {"Selected File size is zero"}},
        {"every slot taken",
         [](SendRig& rig) {
             // Taking every one of the Slots slots leaves none free, and the warning quotes that
             // count, 2000.
             for (int i = 0; i < transfer::SendTable::Slots; ++i)
                 rig.sender.table().take();
         },
         {},
         {"All 2000 sends are in use. Close a sending window before sending another file."}},
    };
    for (const Case& c : cases) {
        SendRig rig;
        c.arrange(rig);
        rig.sender.sendFile("kim");
        EXPECT_EQ(rig.host.told, c.told) << c.name;
        EXPECT_EQ(rig.host.warned, c.warned) << c.name;
        EXPECT_TRUE(rig.host.sends.empty()) << c.name;
        EXPECT_EQ(rig.offers(), "") << c.name;
    }
}

TEST(DccSend, DccButtonAsksForTheNick) {
    SendRig rig;
    rig.host.typed = "";
    rig.sender.dccButton();
    // With an empty answer, dccButton asks once with this prompt and title, then tells the user to
    // enter a nick and opens nothing.
    EXPECT_EQ(rig.host.asked, (std::vector<std::pair<std::string, std::string>>{
                                  {"Enter a name/nick of the user to send a file.", "Dcc send"}}));
    EXPECT_EQ(rig.host.told, std::vector<std::string>{"Please enter a nick"});
    EXPECT_TRUE(rig.host.dialogTitles.empty());

    rig.host.typed.reset(); // cancelled
    rig.sender.dccButton();
    // A cancelled prompt adds nothing to `told`; the single message is still the one from the
    // empty answer.
    EXPECT_EQ(rig.host.told.size(), 1u);
    EXPECT_TRUE(rig.host.dialogTitles.empty());

    rig.host.typed = "kim";
    rig.sender.dccButton();
    // An accepted nick is written into the selection before the send goes ahead, so the rest of
    // the send command reads it from there.
    EXPECT_EQ(rig.server.state.globalListMenu, "kim");
    EXPECT_EQ(rig.host.dialogTitles, std::vector<std::string>{"Dcc Sending to kim"});
    EXPECT_EQ(rig.host.sends.size(), 1u);
}

TEST(DccSend, FiveThousandBytesGoOutAsThreeBlocksPacedByAcknowledgements) {
    SendRig rig(5000);
    MemoryTransferHost::Send& send = rig.connected();
    PeerSocket& peer = *send.socket;
    // Accepting the request takes the same socket from Listening to Connected; the id 7 is the one
    // passed in `connected`.
    EXPECT_EQ(peer.acceptedRequest(), 7);
    EXPECT_EQ(peer.state(), platform::Socket::Connected);
    EXPECT_EQ(send.view.text(Text::Nick), "nightowl");
    EXPECT_EQ(send.view.text(Text::Address), "127.0.0.1") << "the program's own address";
    EXPECT_EQ(send.view.text(Text::Progress), "Sent 0 out of 5000");
    EXPECT_EQ(
        send.view.statusLines,
        (std::vector<std::string>{"Waiting for remote to establish connection",
                                  "Accepted connection", "Connection Established", "Sending..."}));
    // Accepting puts out the first 2048 bytes at once, without waiting for any acknowledgement.
    EXPECT_EQ(peer.sent(), rig.file.substr(0, 2048)) << "the first block on accepting";

    peer.completeSend();
    // Progress text moves when the socket reports the block handed over, not when it is queued.
    // 2048 of 5000 is 40.96%, shown as 41%.
    EXPECT_EQ(send.view.text(Text::Progress), "Sent 2048 Out of 5000");
    EXPECT_EQ(send.view.text(Text::Status), "Sending...41% Completed.");

    // Each acknowledgement releases exactly one more block: 2048 more bytes, so 4096 have now
    // gone.
    acknowledge(peer, 2048, 5000);
    EXPECT_EQ(peer.sent(), rig.file.substr(0, 4096));
    // The bar moves on the block's completion, so it still shows the first block's 2048 while the
    // second is queued.
    EXPECT_EQ(send.view.progress, 2048u) << "the bar shows what had gone before this block";
    peer.completeSend();
    acknowledge(peer, 4096, 5000);
    // 5000 less the 4096 already sent leaves a last block of 904 bytes.
    EXPECT_EQ(peer.sent(), rig.file) << "the last block is 904 bytes";
    EXPECT_EQ(send.window->stage(), Stage::Sending);
    EXPECT_FALSE(send.view.finished);

    peer.completeSend();
    EXPECT_EQ(send.view.text(Text::Status), "Sending...100% Completed.");
    EXPECT_EQ(send.view.text(Text::Progress), "Sent 5000 Out of 5000");
    // After the last block completes, the stage is Sent, but the window stays unfinished and the
    // socket open until the receiver counts all 5000 bytes.
    EXPECT_FALSE(send.view.finished) << "not sent until the receiver counts every byte";
    EXPECT_EQ(send.view.progress, 5000u);
    EXPECT_EQ(send.window->stage(), Stage::Sent);
    EXPECT_EQ(peer.state(), platform::Socket::Connected)
        << "open until the receiver has the last bytes";

    // An acknowledgement below the size once everything has gone leaves the stage at Sent and
    // sends nothing, since no bytes are left to go out.
    acknowledge(peer, 4096, 5000); // a late acknowledgement sends nothing
    EXPECT_EQ(peer.sent(), rig.file);
    EXPECT_EQ(send.window->stage(), Stage::Sent);
    // A count equal to the size ends the transfer: the socket closes and the view switches to
    // finished.
    acknowledge(peer, 5000, 5000);
    EXPECT_EQ(send.window->stage(), Stage::Ended);
    EXPECT_EQ(peer.state(), platform::Socket::Closed);
    EXPECT_EQ(send.view.text(Text::Status), "File successfully sent to nightowl");
    EXPECT_TRUE(send.view.finished) << "OK in place of Cancel";
}

TEST(DccSend, FileOfOneBlockCompletesOnceAcknowledged) {
    SendRig rig(2048);
    MemoryTransferHost::Send& send = rig.connected();
    // A file of exactly one block goes out whole on accepting, and no second block follows.
    EXPECT_EQ(send.socket->sent(), rig.file);
    send.socket->completeSend();
    EXPECT_EQ(send.view.text(Text::Progress), "Sent 2048 Out of 2048");
    EXPECT_EQ(send.window->stage(), Stage::Sent);
    acknowledge(*send.socket, 2048, 2048);
    EXPECT_EQ(send.view.text(Text::Status), "File successfully sent to nightowl");
    EXPECT_EQ(send.window->stage(), Stage::Ended);
}

TEST(DccSend, OneBlockForEveryArrivalHoweverManyAcknowledgementsItHolds) {
    SendRig rig(10000);
    MemoryTransferHost::Send& send = rig.connected();
    PeerSocket& peer = *send.socket;
    // Two whole acknowledgements in one arrival still release only one block, so 4096 bytes have
    // gone and not 6144.
    peer.receive(transfer::acknowledgement(1460, 10000) + transfer::acknowledgement(2048, 10000));
    EXPECT_EQ(peer.sent().size(), 4096u);
    // A piece too short to make a count still releases a block; pacing counts arrivals, not
    // acknowledgements read.
    peer.receive("\0\0"s); // half an acknowledgement is an arrival too
    EXPECT_EQ(peer.sent().size(), 6144u);
    peer.receive("\x10\0"s);
    // This second half completes the count that acknowledged() reports; the reader keeps the
    // latest whole value, 4096, not the earlier 2048.
    EXPECT_EQ(peer.sent().size(), 8192u);
    EXPECT_EQ(send.window->acknowledged(), 4096u);
}

TEST(DccSend, AcknowledgementOfTheWholeFileWaitsForTheLastBytesToLeave) {
    SendRig rig(3000);
    MemoryTransferHost::Send& send = rig.connected();
    // With 3000 bytes, this acknowledgement releases the last 952 bytes, and the next one counts
    // them before the socket reports them handed over.
    acknowledge(*send.socket, 2048, 3000);
    acknowledge(*send.socket, 3000, 3000);
    // Closing now would drop what the socket still holds.
    EXPECT_EQ(send.window->stage(), Stage::Sending);
    EXPECT_EQ(send.socket->state(), platform::Socket::Connected);
    EXPECT_EQ(send.view.text(Text::Status), "Sending...");
    // Once the socket reports the last bytes handed over, the earlier full count is enough to end
    // with success.
    send.socket->completeSend();
    EXPECT_EQ(send.view.text(Text::Status), "File successfully sent to nightowl");
    EXPECT_EQ(send.window->stage(), Stage::Ended);

    // A receiver that counted every byte and closed first had them all.
    SendRig early(3000);
    MemoryTransferHost::Send& closed = early.connected();
    acknowledge(*closed.socket, 2048, 3000);
    acknowledge(*closed.socket, 3000, 3000);
    // A close after a full count is taken as success, not as a lost connection.
    closed.socket->peerClose();
    EXPECT_EQ(closed.view.text(Text::Status), "File successfully sent to nightowl");
    EXPECT_EQ(closed.window->stage(), Stage::Ended);
}

TEST(DccSend, AcknowledgementOfMoreThanWasSentIsOdd) {
    struct Case {
        std::uint64_t count; // acknowledged after the first block, 2048 bytes, went out
        std::string status;
    };
    // Each count is above the 2048 bytes actually sent, 2049 by a single byte. The status quotes
    // both numbers and the send ends at once.
    const std::vector<Case> cases = {
        {5000, "Odd acknowledgement: the receiver counted 5000 bytes of the 2048 sent"},
        {7000, "Odd acknowledgement: the receiver counted 7000 bytes of the 2048 sent"},
        {2049, "Odd acknowledgement: the receiver counted 2049 bytes of the 2048 sent"},
    };
    for (const Case& c : cases) {
        SendRig rig(5000);
        MemoryTransferHost::Send& send = rig.connected();
        acknowledge(*send.socket, c.count, 5000);
        EXPECT_EQ(send.view.text(Text::Status), c.status) << c.count;
        EXPECT_TRUE(send.view.finished) << c.count;
        EXPECT_EQ(send.window->stage(), Stage::Ended) << c.count;
        // An odd acknowledgement sends nothing more, and a later completion must not overwrite its
        // status.
        EXPECT_EQ(send.socket->sent().size(), 2048u) << c.count << ": nothing more goes out";
        send.socket->completeSend();
        EXPECT_EQ(send.view.text(Text::Status), c.status) << c.count;
    }
    // Once everything went out, a count beyond the size is just as odd.
    SendRig rig(3000);
    MemoryTransferHost::Send& send = rig.connected();
    acknowledge(*send.socket, 2048, 3000);
    send.socket->completeSend();
    // After all 3000 bytes were handed over, 3001 exceeds the size; it is refused just like an
    // overrun of what had been sent.
    acknowledge(*send.socket, 3001, 3000);
    EXPECT_EQ(send.view.text(Text::Status),
              "Odd acknowledgement: the receiver counted 3001 bytes of the 3000 sent");
    EXPECT_EQ(send.window->stage(), Stage::Ended);
}

TEST(DccSend, ReceiverThatLeavesEarlyIsTold) {
    struct Case {
        const char* name;
        int acknowledgements; // blocks acknowledged before the end
        bool allHandedOver;   // the last block went out and its SendComplete came
        std::function<void(PeerSocket&)> leave;
        std::string status;
    };
    // The status reports the last count acknowledged, not the bytes sent. The first case had 2048
    // bytes out yet reports 0.
    const std::vector<Case> cases = {
        {"closes after the first block", 0, false, [](PeerSocket& s) { s.peerClose(); },
         "Connection lost: 0 out of 5000 bytes received"},
        {"fails after two blocks", 1, false, [](PeerSocket& s) { s.fail("reset"); },
         "Connection lost: 2048 out of 5000 bytes received"},
        {"closes before the last acknowledgement", 2, true, [](PeerSocket& s) { s.peerClose(); },
         "Connection lost: 4096 out of 5000 bytes received"},
    };
    for (const Case& c : cases) {
        SendRig rig(5000);
        MemoryTransferHost::Send& send = rig.connected();
        // Acknowledging block i counts 2048 times i bytes, so one acknowledgement reaches 2048 and
        // two reach 4096.
        for (int i = 1; i <= c.acknowledgements; ++i)
            acknowledge(*send.socket, 2048u * i, 5000);
        if (c.allHandedOver)
            send.socket->completeSend();
        const std::size_t sentBefore = send.socket->sent().size();
        c.leave(*send.socket);
        EXPECT_EQ(send.view.text(Text::Status), c.status) << c.name;
        EXPECT_TRUE(send.view.finished) << c.name;
        EXPECT_EQ(send.window->stage(), Stage::Ended) << c.name;
        // After the end, neither a full acknowledgement nor a completion may send bytes or change
        // the status.
        acknowledge(*send.socket, 5000, 5000);
        send.socket->completeSend();
        EXPECT_EQ(send.socket->sent().size(), sentBefore) << c.name << ": nothing more goes out";
        EXPECT_EQ(send.view.text(Text::Status), c.status) << c.name;
    }
}

// A receiver that neither takes bytes nor acknowledges them for three minutes ends the send;
// it is never called sent. An offer nobody has taken yet waits as long as its window is open.
TEST(DccSend, SilentReceiverEndsTheSend) {
    // TicksToSilence is the number of ticks the status calls three minutes; the expected results
    // read tickSilence as counting the ticks the watch took before it stopped or the count ran
    // out.
    constexpr int Silence = transfer::SilenceWatch::TicksToSilence;
    struct Case {
        const char* name;
        int acknowledgements; // blocks acknowledged before the silence
        bool allHandedOver;   // the last block went out and its SendComplete came
        std::string status;
    };
    const std::vector<Case> cases = {
        {"never acknowledges", 0, false,
         "Transfer stopped: no data for 3 minutes; 0 out of 5000 bytes received"},
        {"stops after two blocks", 1, false,
         "Transfer stopped: no data for 3 minutes; 2048 out of 5000 bytes received"},
        {"never counts the last bytes", 2, true,
         "Transfer stopped: no data for 3 minutes; 4096 out of 5000 bytes received"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendRig rig(5000);
        rig.sender.sendFile("nightowl");
        MemoryTransferHost::Send& send = rig.host.sends.back();
        // Ten silences' worth of ticks before any connection count nothing: an untaken offer is
        // never timed out.
        EXPECT_EQ(tickSilence(*send.timer, 10 * Silence), 0) << "waiting for the receiver";
        send.socket->requestConnection(7);
        for (int i = 1; i <= c.acknowledgements; ++i)
            acknowledge(*send.socket, 2048u * i, 5000);
        if (c.allHandedOver)
            send.socket->completeSend();
        const std::size_t sentBefore = send.socket->sent().size();
        // Once connected, exactly TicksToSilence quiet ticks end the send, whether or not the last
        // block was handed over; the status reports the last acknowledged count.
        EXPECT_EQ(tickSilence(*send.timer, 10 * Silence), Silence);
        EXPECT_EQ(send.view.text(Text::Status), c.status);
        EXPECT_TRUE(send.view.finished);
        EXPECT_EQ(send.window->stage(), Stage::Ended);
        EXPECT_EQ(send.socket->state(), platform::Socket::Closed);
        EXPECT_EQ(send.socket->sent().size(), sentBefore);
    }
}

TEST(DccSend, TrafficEitherWayHoldsTheSilenceOff) {
    constexpr int Silence = transfer::SilenceWatch::TicksToSilence;
    SendRig rig(5000);
    MemoryTransferHost::Send& send = rig.connected();
    // Each kind of traffic restarts the count: an acknowledgement arriving here and a completion
    // two steps on, both after Silence - 1 quiet ticks.
    tickSilence(*send.timer, Silence - 1);
    acknowledge(*send.socket, 2048, 5000); // bytes come
    tickSilence(*send.timer, Silence - 1);
    send.socket->completeSend(); // bytes leave
    EXPECT_EQ(tickSilence(*send.timer, Silence - 1), Silence - 1);
    EXPECT_EQ(send.window->stage(), Stage::Sending);
    // One more tick, Silence quiet ticks since the completion, ends the send; the status quotes
    // 2048, the last acknowledged count.
    EXPECT_EQ(tickSilence(*send.timer, 10), 1);
    EXPECT_EQ(send.view.text(Text::Status),
              "Transfer stopped: no data for 3 minutes; 2048 out of 5000 bytes received");
}

TEST(DccSend, FileThatCannotBeReadIsTold) {
    struct Case {
        const char* name;
        std::function<void(platform::MemoryFileSystem&)> change; // after choosing
        std::size_t sent;                                        // bytes that went out
        std::string status;
    };
    // Each change happens after the offer, so the offered size stays 5000 and the file is read as
    // blocks are needed.
    const std::string cannotRead = "The file cannot be read: " + Chosen.string();
    const std::vector<Case> cases = {
        {"removed", [](platform::MemoryFileSystem& f) { f.remove(Chosen); }, 0, cannotRead},
        {"shrunk to 3000 bytes",
         [](platform::MemoryFileSystem& f) { f.setFile(Chosen, patterned(3000)); }, 2048,
         cannotRead},
        {"grown to 9000 bytes",
         [](platform::MemoryFileSystem& f) { f.setFile(Chosen, patterned(9000)); }, 5000,
         "File successfully sent to nightowl"},
    };
    for (const Case& c : cases) {
        SendRig rig(5000);
        rig.sender.sendFile("nightowl");
        MemoryTransferHost::Send& send = rig.host.sends.back();
        c.change(rig.host.files);
        // The later acknowledgements arrive whatever the case, so a read failure has to stop the
        // send even though the receiver keeps answering.
        send.socket->requestConnection(3);
        acknowledge(*send.socket, 2048, 5000);
        acknowledge(*send.socket, 4096, 5000);
        acknowledge(*send.socket, 5000, 5000);
        send.socket->completeSend();
        EXPECT_EQ(send.socket->sent(), rig.file.substr(0, c.sent)) << c.name;
        EXPECT_EQ(send.view.text(Text::Status), c.status) << c.name;
        EXPECT_TRUE(send.view.finished) << c.name;
        EXPECT_EQ(send.socket->state(), platform::Socket::Closed) << c.name;
    }
}

TEST(DccSend, OneOfferServesOneConnection) {
    SendRig rig(5000);
    MemoryTransferHost::Send& send = rig.connected();
    // The listener is closed once it has accepted, so a second request cannot take over the
    // transfer.
    EXPECT_GE(send.socket->closeCalls(), 1) << "the listening socket closed before accepting";
    send.socket->requestConnection(8);
    // The accepted request is still 7 and no extra block went out for the second request.
    EXPECT_EQ(send.socket->acceptedRequest(), 7);
    EXPECT_EQ(send.socket->sent().size(), 2048u);
}

TEST(DccSend, SocketThatCannotListenSendsNoOffer) {
    SendRig rig;
    // When listening fails, the window still opens, visible and finished, to show the error, and
    // no offer reaches the server.
    rig.host.refuseListen = true;
    rig.sender.sendFile("kim");
    ASSERT_EQ(rig.host.sends.size(), 1u);
    MemoryTransferHost::Send& send = rig.host.sends.back();
    EXPECT_EQ(send.view.text(Text::Status), "Cannot wait for a connection: Address in use");
    EXPECT_TRUE(send.view.finished);
    EXPECT_TRUE(send.view.windowFrame.visible());
    EXPECT_EQ(rig.offers(), "");
}

TEST(DccSend, TwoSendsAreIndependent) {
    SendRig rig(5000);
    rig.sender.sendFile("kim");
    rig.sender.sendFile("lee");
    ASSERT_EQ(rig.host.sends.size(), 2u);
    MemoryTransferHost::Send& first = rig.host.sends.front();
    MemoryTransferHost::Send& second = rig.host.sends.back();
    // Each send takes its own slot, tag and listening port.
    EXPECT_EQ(first.view.windowFrame.tag(), "dcc 1");
    EXPECT_EQ(second.view.windowFrame.tag(), "dcc 2");
    EXPECT_NE(first.socket->localPort(), second.socket->localPort());
    // Connecting the second send leaves the first waiting, with nothing sent.
    second.socket->requestConnection(4);
    EXPECT_EQ(second.view.text(Text::Nick), "lee");
    EXPECT_EQ(second.socket->sent().size(), 2048u);
    EXPECT_EQ(first.window->stage(), Stage::Waiting);
    EXPECT_EQ(first.socket->sent(), "");
}

TEST(DccSend, SlotsWrapAfter2000AndPassOverOpenWindows) {
    transfer::SendTable table;
    // Slots are taken in order from 1 to Slots. All but slot 2 are released, leaving only slot 2
    // held, as by an open window.
    for (int i = 1; i <= transfer::SendTable::Slots; ++i) {
        ASSERT_EQ(table.take(), i);
        // The entry is nick, address, path, size, in the order of SendEntry's fields read in the
        // first test.
        table.write(i, {"n" + std::to_string(i), "1", "/f", 1});
        if (i != 2)
            table.release(i);
    }
    // After the last slot, taking wraps to slot 1 again, which is free.
    EXPECT_EQ(table.take(), 1) << "the 2001st send";
    table.write(1, {"again", "1", "/g", 2});
    EXPECT_EQ(table.entry(1)->nick, "again");
    // Slot 2 is still taken, so the search passes over it to 3.
    EXPECT_EQ(table.take(), 3) << "slot 2's window is still open";
    EXPECT_EQ(table.entry(2)->nick, "n2");
    // Release frees a slot without clearing its entry; slots are numbered from 1, so 0 has none.
    EXPECT_EQ(table.entry(2000)->nick, "n2000") << "old entries stay";
    EXPECT_EQ(table.entry(0), nullptr);
}

TEST(DccSend, ClosingTheWindowEndsTheTransferAndFreesItsSlot) {
    SendRig rig(5000);
    MemoryTransferHost::Send& send = rig.connected();
    EXPECT_TRUE(rig.sender.table().taken(1));
    // Clicking close cancels: the view closes once and the socket shuts even mid-transfer.
    send.window->closeClicked();
    EXPECT_EQ(send.view.closed, 1);
    EXPECT_EQ(send.socket->state(), platform::Socket::Closed);
    acknowledge(*send.socket, 2048, 5000);
    EXPECT_EQ(send.socket->sent().size(), 2048u) << "nothing goes out once cancelled";
    // Only windowClosed frees the slot; a cancelled send still holds it until then.
    send.window->windowClosed();
    EXPECT_FALSE(rig.sender.table().taken(1));

    // Folding, unfolding and minimising on lost focus still work on a window whose transfer has
    // ended.
    send.window->unfold();
    EXPECT_EQ(send.view.windowFrame.geometry().height, 3975);
    send.window->fold();
    EXPECT_EQ(send.view.windowFrame.geometry().height, 1560);
    send.window->focusLost();
    EXPECT_EQ(send.view.windowFrame.showState(), platform::ShowState::Minimized);
}

TEST(DccSend, SentFileArrivesWholeAtTheDownloadWindow) {
    SendRig rig(70000);
    rig.sender.sendFile("kim");
    MemoryTransferHost::Send& send = rig.host.sends.back();
    ReceiveRig receiving;
    const std::string offer = rig.offers();
    // The receiving side reads the sender's own offer line, prefixed with a source, so the port
    // and size must survive the round trip.
    receiving.receiver.acceptOffer(irc::Message(":lee!l@h " + offer));
    MemoryTransferHost::Download& download = receiving.host.downloads.back();
    EXPECT_EQ(download.socket->port(), send.socket->localPort());
    download.socket->completeConnect();
    send.socket->requestConnection(1);
    // The wire between them: each side's bytes arrive at the other, one piece at a time.
    for (int round = 0; round < 1000 && send.window->stage() != Stage::Ended; ++round) {
        std::string block = send.socket->sent();
        send.socket->clearSent();
        // A block counts as handed over only when bytes were taken, so completeSend is never
        // reported with nothing sent.
        if (!block.empty()) {
            send.socket->completeSend();
            download.socket->receive(block);
        }
        std::string acks = download.socket->sent();
        download.socket->clearSent();
        if (!acks.empty())
            send.socket->receive(acks);
    }
    EXPECT_EQ(send.window->stage(), Stage::Ended);
    EXPECT_EQ(send.view.text(Text::Status), "File successfully sent to kim");
    // The download is saved under the offered name, underscores included, and must match every
    // byte sent.
    EXPECT_EQ(receiving.host.files.bytesOf(MemoryTransferHost::Downloads / "my_holiday_pic.jpg"),
              rig.file);
}

TEST(DccSend, AcknowledgementsOfBothWidths) {
    // The size is 10000 bytes past 2^32, so the counts no longer fit in four bytes.
    const std::uint64_t big = (1ull << 32) + 10000;
    auto bytes = [](std::uint64_t value, int width) {
        std::string out(width, '\0');
        for (int i = 0; i < width; ++i)
            out[i] = static_cast<char>(value >> (8 * (width - 1 - i)));
        return out;
    };
    // A file below 4 GiB: four bytes, in any pieces.
    transfer::AcknowledgementReader small(5000);
    // The second argument to take is the bytes sent so far. Three bytes are not a whole count, so
    // nothing is acknowledged yet.
    small.take(bytes(2048, 4).substr(0, 3), 2048);
    EXPECT_EQ(small.acknowledged(), 0u);
    // The last byte of the first count and a whole second one arrive together; the reader keeps
    // the latest, 4096.
    small.take(bytes(2048, 4).substr(3) + bytes(4096, 4), 4096);
    EXPECT_EQ(small.acknowledged(), 4096u);
    EXPECT_EQ(small.width(), 4);

    // Above 4 GiB, eight bytes as this program's receiver sends them.
    transfer::AcknowledgementReader wide(big);
    wide.take(bytes(2048, 8), 2048);
    wide.take(bytes((1ull << 32) + 5, 8), (1ull << 32) + 2048);
    EXPECT_EQ(wide.acknowledged(), (1ull << 32) + 5);
    EXPECT_EQ(wide.width(), 8);

    // Above 4 GiB, four bytes (the count modulo 2^32) as other receivers send them.
    transfer::AcknowledgementReader narrow(big);
    narrow.take(bytes(2048, 4), 2048);
    // Above 4 GiB, four bytes could be half of an eight-byte count, so the reader waits for more
    // before deciding.
    EXPECT_EQ(narrow.acknowledged(), 0u) << "one value is not enough to tell";
    narrow.take(bytes(4096, 4), 4096);
    EXPECT_EQ(narrow.acknowledged(), 4096u);
    EXPECT_EQ(narrow.width(), 4);
    // With 2^32 + 2048 sent, the value 0xFFFFF000 plus 2^32 would pass that total, so it is taken
    // as it stands, behind before the wrap.
    narrow.take(bytes(0xFFFFF000u, 4), (1ull << 32) + 2048);
    EXPECT_EQ(narrow.acknowledged(), 0xFFFFF000u) << "behind, before the wrap";
    // 1024 could be 1024 or 2^32 + 1024; the latter does not pass 2^32 + 2048 sent, and it is the
    // value taken.
    narrow.take(bytes(1024, 4), (1ull << 32) + 2048);
    EXPECT_EQ(narrow.acknowledged(), (1ull << 32) + 1024) << "past the wrap";
    // With the whole file sent, 10000 is read as 2^32 + 10000, the full size.
    narrow.take(bytes(10000, 4), big);
    EXPECT_EQ(narrow.acknowledged(), big);
}

} // namespace
