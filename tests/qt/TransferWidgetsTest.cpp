// The offer prompt and the download window through their real widgets: an offer asks without
// taking the keyboard, Yes opens the window, data shows in its labels and bar, its buttons reach
// the transfer.
#include "platform/memory/ManualTimer.h"
#include "platform/memory/MemoryFileSystem.h"
#include "platform/memory/MemorySocket.h"
#include "transfer/DccReceiver.h"
#include "transfer/qt/DownloadWindowWidget.h"
#include "transfer/qt/OfferPromptDialog.h"
#include "transfer/qt/SendWindowWidget.h"
#include "transfer/qt/TransferWindows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <QToolButton>

#include <gtest/gtest.h>

#include "platform/memory/MemoryRichTextView.h"

using namespace parlox;
using Text = transfer::DownloadView::Text;
using namespace std::string_literals;

namespace {

// The folder the transfer windows write to; it is only a path within the memory file system.
const std::filesystem::path Downloads = "/opt/parlox/downloads";

// The program's side as the program does it: prompts and download windows as widgets, over
// in-memory sockets and files.
class WidgetTransferHost : public transfer::TransferHost {
public:
    // Deletes the download and send widgets still alive; a QPointer reads null for one already
    // deleted, and deleting null does nothing.
    ~WidgetTransferHost() override {
        for (auto& window : windows)
            delete window.data();
        for (auto& window : sendWindows)
            delete window.data();
    }
    // Each download window gets a new memory socket, so created().back() is the socket of the
    // latest window.
    transfer::DownloadWindow& createDownloadWindow() override {
        auto* widget =
            new transfer::DownloadWindowWidget(sockets.create(), files, *this, Downloads);
        windows.push_back(widget);
        return widget->logic();
    }
    void showOfferPrompt(const transfer::OfferPrompt& prompt,
                         std::function<void(bool)> answered) override {
        // The prompt gets a manual timer, which tests fire by hand to end the moment in which keys
        // are ignored.
        auto* dialog =
            new transfer::OfferPromptDialog(prompt, std::move(answered), timers.create());
        prompts.push_back(dialog);
        // The prompt is shown without exec, so it blocks nothing and several prompts can be open
        // at once.
        dialog->show();
    }
    transfer::SendWindow& createSendWindow(transfer::SendTable& table) override {
        auto* widget = new transfer::SendWindowWidget(sockets.create(), files, table);
        sendWindows.push_back(widget);
        return widget->logic();
    }
    // tell and warn both collect their text in told for checking.
    void tell(const std::string& text) override { told.push_back(text); }
    void warn(const std::string& text) override { told.push_back(text); }
    // Answers every text question as cancelled.
    std::optional<std::string> askText(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    // Returns whatever the test put in chosen, which is nothing by default.
    std::optional<std::filesystem::path> chooseFileToSend(const std::string&) override {
        return chosen;
    }
    // Records paths instead of opening them, so the buttons can be checked.
    void openInDesktop(const std::filesystem::path& path) override { opened.push_back(path); }

    platform::MemorySocketFactory sockets;
    platform::ManualTimerFactory timers;
    platform::MemoryFileSystem files;
    std::vector<QPointer<transfer::DownloadWindowWidget>> windows;
    std::vector<QPointer<transfer::SendWindowWidget>> sendWindows;
    std::optional<std::filesystem::path> chosen;
    std::vector<QPointer<transfer::OfferPromptDialog>> prompts;
    std::vector<std::string> told;
    std::vector<std::filesystem::path> opened;
};

// Wraps the fields into a DCC SEND message from kim to lee. As the labels below show, the fields
// are file name, address number, port and size.
irc::Message offer(const std::string& fields) {
    return irc::Message(":kim!~k@host.example PRIVMSG lee :\x01"
                        "DCC SEND " +
                        fields + "\x01\r\n");
}

void processDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(TransferWidgets, PromptShowsTheOfferAndYesOpensTheDownloadWindow) {
    WidgetTransferHost host;
    platform::MemoryRichTextView status;
    transfer::DccReceiver receiver(host, status);
    // The second offer's size is 0, so its prompt has Yes disabled.
    receiver.dccoffer(offer("notes.txt 2130706433 4000 5000"));
    receiver.dccoffer(offer("empty.txt 2130706433 4001 0"));
    ASSERT_EQ(host.prompts.size(), 2u);
    transfer::OfferPromptDialog& prompt = *host.prompts[0];
    EXPECT_EQ(prompt.windowTitle(), "Downloading: kim");
    // The size is 5000 bytes over 1024, which is 4.8828, shown to three decimals as 4.883 KB; the
    // address number is shown as 127.0.0.1.
    EXPECT_EQ(prompt.label().text(), "kim is trying to send you a file\nName: notes.txt\n"
                                     "Size: 4.883 KB\nIP address:127.0.0.1\n"
                                     "Warning: It may contain a virus or some trojan horse.\n"
                                     "Please make sure that you know the other person\n"
                                     "Do you want to receive it?");
    EXPECT_EQ(prompt.yesButton().text(), "Yes");
    EXPECT_EQ(prompt.noButton().text(), "No");
    EXPECT_TRUE(prompt.yesButton().isEnabled());
    EXPECT_FALSE(host.prompts[1]->yesButton().isEnabled());
    EXPECT_TRUE(prompt.isVisible());
    // The prompt is not modal, so other windows stay usable while it is open.
    EXPECT_FALSE(prompt.isModal());

    // No deletes that prompt and opens nothing, and the other prompt is left alone.
    QTest::mouseClick(&host.prompts[1]->noButton(), Qt::LeftButton);
    processDeletes();
    EXPECT_TRUE(host.prompts[1].isNull());
    EXPECT_TRUE(host.windows.empty());
    ASSERT_FALSE(host.prompts[0].isNull()) << "the other prompt stays";

    // Yes deletes the prompt and opens one download window, whose socket starts connecting to port
    // 4000.
    QTest::mouseClick(&host.prompts[0]->yesButton(), Qt::LeftButton);
    processDeletes();
    EXPECT_TRUE(host.prompts[0].isNull());
    ASSERT_EQ(host.windows.size(), 1u);
    transfer::DownloadWindowWidget& window = *host.windows[0];
    EXPECT_EQ(window.windowTitle(), "Downloading from kim");
    EXPECT_EQ(window.label(Text::File).text(), "notes.txt");
    // The same 4.8828 KB is shown here with two decimals.
    EXPECT_EQ(window.label(Text::Size).text(), "Size:              4.88KB");
    EXPECT_EQ(window.label(Text::Address).text(), "127.0.0.1:4000");
    EXPECT_EQ(window.progressBar().maximum(), 5000);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(host.sockets.created().back()->state(), platform::Socket::Connecting);
}

TEST(TransferWidgets, DownloadWindowShowsDataAndItsButtonsReachTheTransfer) {
    WidgetTransferHost host;
    platform::MemoryRichTextView status;
    transfer::DccReceiver receiver(host, status);
    // acceptOffer opens the window straight away, without a prompt.
    receiver.acceptOffer(offer("f.txt 2130706433 4000 2000"));
    ASSERT_EQ(host.windows.size(), 1u);
    transfer::DownloadWindowWidget& window = *host.windows[0];
    platform::MemorySocket& socket = *host.sockets.created().back();
    socket.completeConnect();
    socket.receive(std::string(1460, 'a'));
    // After each chunk the window acknowledges the total so far as four bytes, most significant
    // first: 5 times 256 plus 180 is 1460.
    EXPECT_EQ(socket.sent(), "\0\0\x05\xb4"s);
    // 1460 of 2000 bytes is 73 percent.
    EXPECT_EQ(window.label(Text::Percent).text(), "73 percent Completed");
    EXPECT_EQ(window.label(Text::Progress).text(), "Received 1460 out of 2000");
    EXPECT_EQ(window.progressBar().value(), 1460);
    // The last 540 bytes make 2000 in all, which completes both the transfer and the file.
    socket.receive(std::string(540, 'b'));
    EXPECT_EQ(window.label(Text::Received).text(), "File Transfer Complete");
    EXPECT_EQ(window.windowTitle(), "Downloading Complete from kim");
    EXPECT_EQ(host.files.bytesOf(Downloads / "f.txt").size(), 2000u);

    QTest::mouseClick(&window.unfoldButton(), Qt::LeftButton);
    // The unfolded and folded heights are 4410 and 1840 twips, which at 15 twips per pixel give
    // 294 and 122 pixels after integer division.
    EXPECT_EQ(window.height(), 4410 / 15);
    QTest::mouseClick(&window.foldButton(), Qt::LeftButton);
    EXPECT_EQ(window.height(), 1840 / 15);
    // Open folder and then open file hand the downloads folder and then the file to openInDesktop,
    // in that order.
    QTest::mouseClick(&window.openFolderButton(), Qt::LeftButton);
    QTest::mouseClick(&window.openFileButton(), Qt::LeftButton);
    EXPECT_EQ(host.opened, (std::vector<std::filesystem::path>{Downloads, Downloads / "f.txt"}));

    // Closing hides the window and closes its socket.
    QTest::mouseClick(&window.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(socket.state(), platform::Socket::Closed);
}

// An offer that arrives while the user types in another window leaves the keyboard there, and a
// key that reaches the prompt in the moment after it appears answers nothing; once the moment is
// over and the user has activated the prompt, Enter means Yes.
TEST(TransferWidgets, PromptDoesNotTakeTheKeyboard) {
    QWidget chat;
    auto* input = new QLineEdit(&chat);
    chat.show();
    chat.activateWindow();
    input->setFocus();
    // The chat window must be active with the input focused before the offer comes, so the test
    // can show the prompt leaves both there.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chat));
    WidgetTransferHost host;
    platform::MemoryRichTextView status;
    transfer::DccReceiver receiver(host, status);
    receiver.dccoffer(offer("f.txt 2130706433 4000 5000"));
    ASSERT_EQ(host.prompts.size(), 1u);
    QPointer<transfer::OfferPromptDialog> prompt = host.prompts[0];
    ASSERT_TRUE(QTest::qWaitForWindowExposed(prompt));
    // The offscreen platform activates every window it shows, as some window managers do; the
    // prompt hands the activation back.
    QCoreApplication::processEvents();
    // Two passes of the event loop let both the activation and its return be handled before the
    // checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &chat);
    ASSERT_EQ(QApplication::focusWidget(), input);
    // Yes is not yet the default button, so Enter has nothing to press.
    EXPECT_FALSE(prompt->yesButton().isDefault());
    QTest::keyClicks(QApplication::focusWidget(), "hello");
    EXPECT_EQ(input->text(), "hello");

    // Return, Enter and Space, sent both to the prompt and straight to its Yes button during the
    // moment, must all do nothing.
    for (QWidget* target :
         {static_cast<QWidget*>(prompt.data()), static_cast<QWidget*>(&prompt->yesButton())})
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(target, key);
    ASSERT_FALSE(prompt.isNull());
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_TRUE(host.windows.empty());

    ASSERT_EQ(host.timers.created().size(), 1u);
    // The prompt created exactly one manual timer, and fire returning true shows it was started
    // when the prompt appeared.
    EXPECT_TRUE(host.timers.created()[0]->fire()) << "the moment starts when the prompt shows";
    EXPECT_FALSE(prompt->yesButton().isDefault()) << "not yet activated by the user";
    prompt->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(prompt));
    // Only after the moment and the user's activation does Yes become the default, so Return
    // accepts, deletes the prompt and opens one window.
    EXPECT_TRUE(prompt->yesButton().isDefault());
    QTest::keyClick(prompt, Qt::Key_Return);
    processDeletes();
    EXPECT_TRUE(prompt.isNull());
    EXPECT_EQ(host.windows.size(), 1u);
}

// The question about an existing file blocks no other window: a new offer's prompt can still be
// answered while it is open.
TEST(TransferWidgets, PromptAnswerableWhileAnExistingFileQuestionIsOpen) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    platform::MemorySocketFactory sockets;
    platform::ManualTimerFactory timers;
    platform::MemoryFileSystem files;
    // An existing 2-byte file, smaller than the 5 bytes offered, makes the window ask a question
    // once it connects.
    files.setFile(Downloads / "f.txt", "12");
    // The real TransferWindows puts its widgets in the area, so both the question box and the
    // prompt are found as the area's children.
    transfer::TransferWindows windows(area, area, sockets, timers, files, Downloads);
    platform::MemoryRichTextView status;
    transfer::DccReceiver receiver(windows, status);
    receiver.acceptOffer(offer("f.txt 2130706433 4000 5"));
    sockets.created().back()->completeConnect();
    auto* question = area.findChild<QMessageBox*>();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
    // No application-modal widget is active, so the box blocks no other window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    receiver.dccoffer(offer("g.txt 2130706433 4001 5"));
    auto* prompt = area.findChild<transfer::OfferPromptDialog*>();
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(prompt));
    // A dialog of the main window: only a dialog is marked on X11 as belonging to it
    // (WM_TRANSIENT_FOR), which window managers keep above it; it comes without the keyboard,
    // so nothing else would raise it.
    EXPECT_EQ(prompt->windowType(), Qt::Dialog);
    // The prompt's native window is transient for the area's window.
    EXPECT_EQ(prompt->windowHandle()->transientParent(), area.windowHandle());
    QTest::mouseClick(&prompt->yesButton(), Qt::LeftButton);
    // Yes on the new prompt works while the box is open: it adds a second socket, for port 4001,
    // and a second child window.
    ASSERT_EQ(sockets.created().size(), 2u);
    EXPECT_EQ(sockets.created().back()->port(), 4001);
    ASSERT_EQ(area.subWindowList().size(), 2);
}

// The question about an existing file is a box over the window; its answer reaches the transfer,
// and a window closed while it is open gets none.
TEST(TransferWidgets, ExistingFileQuestionOverTheWindow) {
    WidgetTransferHost host;
    platform::MemoryRichTextView status;
    transfer::DccReceiver receiver(host, status);
    // Both files exist with 2 bytes, smaller than the 5 offered, so both windows ask once they
    // connect.
    host.files.setFile(Downloads / "f.txt", "12");
    host.files.setFile(Downloads / "g.txt", "12");
    receiver.acceptOffer(offer("f.txt 2130706433 4000 5"));
    receiver.acceptOffer(offer("g.txt 2130706433 4001 5"));
    ASSERT_EQ(host.windows.size(), 2u);
    host.sockets.created()[0]->completeConnect();
    host.sockets.created()[1]->completeConnect();

    auto* box = host.windows[0]->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().startsWith("File already exists but it has a smaller size."));
    // Yes, given after 3 bytes came, leaves the file holding just those bytes and acknowledges 3
    // as four bytes.
    host.sockets.created()[0]->receive("abc");
    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    EXPECT_EQ(host.files.bytesOf(Downloads / "f.txt"), "abc");
    EXPECT_EQ(host.sockets.created()[0]->sent(), "\0\0\0\x03"s);

    ASSERT_NE(host.windows[1]->findChild<QMessageBox*>(), nullptr);
    // Deleting the second window while its box is open gives that box no answer: f.txt keeps its
    // bytes and g.txt stays as it was.
    delete host.windows[1].data();
    EXPECT_EQ(host.files.bytesOf(Downloads / "f.txt"), "abc");
    EXPECT_EQ(host.files.bytesOf(Downloads / "g.txt"), "12");
}

// Sizes beyond the bar's int count are shown in proportion.
TEST(TransferWidgets, ProgressBarOfAHugeFile) {
    WidgetTransferHost host;
    platform::MemoryRichTextView status;
    transfer::DccReceiver receiver(host, status);
    // 8589934592 is 2 to the 33rd bytes, beyond what an int holds; halfway, at 2 to the 32nd, the
    // bar must sit at half its maximum.
    receiver.acceptOffer(offer("big.iso 2130706433 4000 8589934592"));
    transfer::DownloadWindowWidget& window = *host.windows[0];
    window.setProgress(4294967296ULL, 8589934592ULL);
    EXPECT_EQ(window.progressBar().value() * 2, window.progressBar().maximum());
}

// The program's transfer windows: a download window is a child window of the area, and closing
// it by the user deletes it after the event, ending its transfer.
TEST(TransferWidgets, DownloadWindowInTheMainWindowGoesWhenClosed) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    platform::MemorySocketFactory sockets;
    platform::MemoryFileSystem files;
    platform::ManualTimerFactory timers;
    transfer::TransferWindows windows(area, area, sockets, timers, files, Downloads);
    platform::MemoryRichTextView status;
    transfer::DccReceiver receiver(windows, status);
    receiver.acceptOffer(offer("f.txt 2130706433 4000 5"));
    ASSERT_EQ(area.subWindowList().size(), 1);
    QPointer<QMdiSubWindow> child = area.subWindowList().front();
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(child->windowTitle(), "Downloading from kim");
    // The child starts folded at 1840 twips, which is 122 pixels.
    EXPECT_EQ(child->height(), 1840 / 15);
    sockets.created().back()->completeConnect();
    // With no file there before, received bytes go straight into the file once the socket
    // connects.
    sockets.created().back()->receive("ab");
    EXPECT_EQ(files.bytesOf(Downloads / "f.txt"), "ab");

    // Another child window taking the focus minimises it.
    area.setActiveSubWindow(child);
    QMdiSubWindow* other = area.addSubWindow(new QWidget);
    other->show();
    area.setActiveSubWindow(other);
    EXPECT_TRUE(child->isMinimized());

    child->close();
    // The user's close deletes the child after the event; flushing the deletes makes it go now and
    // leaves only the other window.
    processDeletes();
    EXPECT_TRUE(child.isNull());
    EXPECT_EQ(area.subWindowList(), QList<QMdiSubWindow*>{other});
    // The default downloads folder is the folder named downloads beside the running program.
    EXPECT_EQ(transfer::TransferWindows::defaultDownloadsFolder(),
              std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
                  "downloads");
}

} // namespace
