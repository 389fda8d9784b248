// The last lines of each conversation kept for the next run, and how a window shows them.
#include "conversation/ConversationLogTexts.h"
#include "conversation/ConversationLogView.h"
#include "conversation/Scrollback.h"
#include "conversation/TimestampedView.h"
#include "platform/memory/ManualTimer.h"
#include "platform/memory/MemoryFileSystem.h"
#include "platform/memory/MemoryRichTextView.h"

#include <gtest/gtest.h>

#include <optional>

using namespace parlox;
using conversation::LogName;
using conversation::Scrollback;

namespace {

// Kept lines are stored per conversation in a file at /back/<network>/<target>.txt, as ChanFile
// shows.
const LogName Chan{"net", "#chan"};
const std::string ChanFile = "/back/net/#chan.txt";
// The time stamp written before every kept line, made from the clock that ProgramRun's constructor
// sets.
const std::string At = "[2026-01-02 03:04] ";

// One run of the program: its scrollback over files that outlive it.
struct ProgramRun {
    // The std::tm fields count years from 1900 and months from zero; together they give the stamp
    // in At. The limit lambda reads the member on each call rather than copying it.
    ProgramRun(platform::MemoryFileSystem& files, std::size_t limit = 500) : limit(limit) {
        time.tm_year = 126;
        time.tm_mon = 0;
        time.tm_mday = 2;
        time.tm_hour = 3;
        time.tm_min = 4;
        // The raw pointer is taken before ownership of the timer moves into the scrollback, so
        // tests can fire its save timer.
        auto made = std::make_unique<platform::ManualTimer>();
        timer = made.get();
        scrollback.emplace(Scrollback::Services{files, std::move(made), "/back",
                                                [this] { return this->limit; },
                                                [this] { return time; }});
        // The log gets a timer of its own. This keeps the timer in the field above as the
        // scrollback's timer alone.
        log.emplace(conversation::ConversationLog::Services{
            files, std::make_unique<platform::ManualTimer>(), "/logs", [] { return false; },
            [this] { return time; }, [](const std::string&) {}});
    }
    // A window's view: lines shown with the time before them, its scrollback's lines without.
    struct Window {
        // Members are built in declaration order: raw, then timestamps, then stamped around raw,
        // then view around stamped. keepScrollback gets raw, so old lines reach the window without
        // this run's "[now] " stamp.
        Window(ProgramRun& run, std::function<LogName()> name)
            : stamped(raw, timestamps, [] { return std::string("[now] "); }),
              view(stamped, *run.log, std::move(name)) {
            view.keepScrollback(*run.scrollback, raw);
        }
        platform::MemoryRichTextView raw;
        bool timestamps = true;
        conversation::TimestampedView stamped;
        conversation::ConversationLogView view;
    };
    // The name is captured by value, so the window keeps it; the rename test builds a Window
    // itself to change it.
    std::unique_ptr<Window> open(LogName name) {
        return std::make_unique<Window>(*this, [name] { return name; });
    }

    // log and scrollback are optional so they can be built in the constructor body, after time is
    // set and with lambdas that capture this. Windows refer to both, so each window must go before
    // its ProgramRun.
    std::size_t limit;
    std::tm time{};
    platform::ManualTimer* timer = nullptr;
    std::optional<conversation::ConversationLog> log;
    std::optional<Scrollback> scrollback;
};

// Numbers from both ends are included, one "\n"-ended line each; lines(1, 5) gives five lines.
std::string lines(int from, int to) {
    std::string all;
    for (int i = from; i <= to; ++i)
        all += "line " + std::to_string(i) + "\n";
    return all;
}

} // namespace

// With a limit of 3, only the last three lines are kept. The picture is saved as its shorthand
// ":)", "\r\n" becomes "\n", and the UTF-8 bytes are kept unchanged.
TEST(Scrollback, TheLastLinesOfAConversationAreShownDimmedInItsWindowOfTheNextRun) {
    platform::MemoryFileSystem files;
    {
        ProgramRun first(files, 3);
        auto window = first.open(Chan);
        window->view.insertText(lines(1, 5), {});
        window->view.insertText("<kim> caf\xC3\xA9 ", {});
        window->view.insertPicture(1);
        window->view.insertText("\r\n", {});
    } // the window closes, then the program ends
    EXPECT_EQ(files.bytesOf(ChanFile),
              At + "line 4\n" + At + "line 5\n" + At + "<kim> caf\xC3\xA9 :)\n");

    ProgramRun second(files, 3);
    auto window = second.open(Chan);
    // Old lines wait until the window shows a line of its own.
    EXPECT_TRUE(window->raw.items().empty()) << "nothing before the window shows its first line";
    window->view.insertText("<ann> back\r\n", {});
    const auto& items = window->raw.items();
    ASSERT_EQ(items.size(), 4u);
    // Old lines keep the stamp they were saved with and get "\r\n" back. They come as one item,
    // followed by the marker item in the same dimmed style.
    EXPECT_EQ(items[0].text, At + "line 4\r\n" + At + "line 5\r\n" + At + "<kim> caf\xC3\xA9 :)\r\n");
    EXPECT_EQ(items[1].text, conversation::texts::PreviousSessionMarker);
    EXPECT_TRUE(items[0].style.foreground.has_value()) << "dimmed";
    EXPECT_EQ(items[0].style, items[1].style);
    EXPECT_EQ(items[2].text, "[now] ") << "only this run's lines get this run's time";
    EXPECT_EQ(items[3].text, "<ann> back\r\n");
    window.reset();
    // The new run's file again holds the last three lines, the old run's lines first.
    EXPECT_EQ(files.bytesOf(ChanFile),
              At + "line 5\n" + At + "<kim> caf\xC3\xA9 :)\n" + At + "<ann> back\n")
        << "the lines of the last run stay the first of this one's";
}

// Names are lowered, so "#Chan" and "#chan" on one network share a file, while the same name on
// another network does not.
TEST(Scrollback, ConversationsAreKeptApartByNetworkAndNameAsTheLogsAre) {
    platform::MemoryFileSystem files;
    {
        ProgramRun first(files);
        for (const LogName& name : {LogName{"net", "#Chan"}, LogName{"other", "#chan"},
                                    LogName{"net", "ann"}, LogName{"net", "../x"}})
            first.open(name)->view.insertText("in " + name.network + " " + name.target + "\n", {});
    }
    EXPECT_EQ(files.bytesOf("/back/net/#chan.txt"), At + "in net #Chan\n")
        << "names lowered by IRC's rules";
    EXPECT_EQ(files.bytesOf("/back/other/#chan.txt"), At + "in other #chan\n");
    EXPECT_EQ(files.bytesOf("/back/net/ann.txt"), At + "in net ann\n");
    ProgramRun second(files);
    // "../x" is stored inside /back/net, and its file still holds the line written under that
    // name.
    const std::filesystem::path outside = second.scrollback->pathOf({"net", "../x"});
    EXPECT_EQ(outside.parent_path(), "/back/net") << "a name never leaves the folder";
    EXPECT_EQ(files.bytesOf(outside), At + "in net ../x\n");
    // Lookup lowers the name too, so "#CHAN" finds the "#chan" file.
    auto other = second.open({"other", "#CHAN"});
    other->view.insertText("x\n", {});
    EXPECT_EQ(other->raw.items().front().text, At + "in other #chan\r\n");
}

TEST(Scrollback, NoneKeptWhenTheUserChoseNone) {
    platform::MemoryFileSystem files;
    files.setFile(ChanFile, At + "old\n");
    // A limit of 0 keeps nothing: an existing file is neither read nor replaced.
    ProgramRun run(files, 0);
    auto window = run.open(Chan);
    window->view.insertText("new\n", {});
    window.reset();
    ASSERT_EQ(run.scrollback->resume(Chan).size(), 0u);
    EXPECT_EQ(files.bytesOf(ChanFile), At + "old\n") << "nothing read, nothing written";
}

// Saving runs on a timer of SaveInterval, which is enabled only while unsaved lines exist.
TEST(Scrollback, NewLinesAreWrittenEveryMinuteSoACrashLosesLittle) {
    platform::MemoryFileSystem files;
    ProgramRun run(files);
    auto window = run.open(Chan);
    EXPECT_EQ(run.timer->interval(), Scrollback::SaveInterval);
    EXPECT_FALSE(run.timer->fire()) << "no timer runs while nothing is new";
    window->view.insertText("one\n", {});
    EXPECT_TRUE(run.timer->fire());
    EXPECT_EQ(files.bytesOf(ChanFile), At + "one\n");
    EXPECT_FALSE(run.timer->enabled()) << "everything written";

    // With nothing new, the file edited by hand is left alone, and a line still waiting for its
    // end does not count as new.
    files.setFile(ChanFile, "changed by hand\n");
    window->view.insertText("two", {}); // a line not yet ended is not kept yet
    EXPECT_FALSE(run.timer->fire());
    EXPECT_EQ(files.bytesOf(ChanFile), "changed by hand\n");
}

TEST(Scrollback, AConversationThatCannotBeWrittenDoesNotStopTheOthers) {
    platform::MemoryFileSystem files;
    // Only the net folder is unwritable, so the other network's line is still saved.
    files.makeUnwritable("/back/net");
    {
        ProgramRun run(files);
        run.open(Chan)->view.insertText("lost\n", {});
        run.open({"other", "#chan"})->view.insertText("kept\n", {});
    }
    EXPECT_FALSE(files.exists(ChanFile));
    EXPECT_EQ(files.bytesOf("/back/other/#chan.txt"), At + "kept\n");
}

// Of 10000 short lines and one overlong one, only the last three are returned. The long line is
// cut to LineLimit - 1 bytes, before the two-byte character that would not fit, and the unended
// tail is dropped.
TEST(Scrollback, FilesAreReadBoundedWhateverTheyHold) {
    platform::MemoryFileSystem files;
    // A file grown by hand: many lines, one of them very long and cut inside a character.
    std::string bytes = lines(1, 10000);
    std::string longLine(Scrollback::LineLimit - 1, 'a');
    longLine += "\xC3\xA9 and more";
    bytes += longLine + "\n" + "last\n" + "unended";
    files.setFile(ChanFile, bytes);
    ProgramRun run(files, 3);
    const std::vector<std::string> kept = run.scrollback->resume(Chan);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], "line 10000");
    EXPECT_EQ(kept[1], std::string(Scrollback::LineLimit - 1, 'a')) << "cut before the character";
    EXPECT_EQ(kept[2], "last") << "a line without its end is not a line";
    EXPECT_TRUE(run.scrollback->resume(Chan).empty()) << "shown once";
}

// Clearing before anything was shown drops the old lines from the window, but the file still keeps
// them ahead of the new line.
TEST(Scrollback, AWindowClearedBeforeItShowedAnythingShowsNoOldLinesButKeepsThem) {
    platform::MemoryFileSystem files;
    files.setFile(ChanFile, At + "old\n");
    {
        ProgramRun run(files);
        auto cleared = run.open(Chan);
        cleared->view.setText("", {}); // the window was cleared before it showed anything
        cleared->view.insertText("new\n", {});
        EXPECT_EQ(cleared->raw.plainText(), "[now] new\n");
    }
    EXPECT_EQ(files.bytesOf(ChanFile), At + "old\n" + At + "new\n");
}

// The name is read for each line. When it changes, the lines under the old name are saved at once,
// and the new name's lines are appended to its existing file on the next save.
TEST(Scrollback, ARenamedConversationKeepsEachNamesLinesUnderItsName) {
    platform::MemoryFileSystem files;
    files.setFile("/back/net/anna.txt", At + "earlier with anna\n");
    ProgramRun run(files);
    LogName name{"net", "ann"};
    ProgramRun::Window window(run, [&name] { return name; });
    window.view.insertText("to ann\n", {});
    name.target = "anna";
    window.view.insertText("to anna\n", {});
    EXPECT_EQ(files.bytesOf("/back/net/ann.txt"), At + "to ann\n")
        << "the old name's lines are written when the name changes";
    run.timer->fire();
    EXPECT_EQ(files.bytesOf("/back/net/anna.txt"), At + "earlier with anna\n" + At + "to anna\n")
        << "added to what the new name had";
}

// showPrevious shows the old lines and the marker only once; a second call and later lines add
// nothing before this run's line.
TEST(Scrollback, AWindowShowsTheOldLinesOnceNamedBeforeAnyLineOfItsOwn) {
    platform::MemoryFileSystem files;
    files.setFile(ChanFile, At + "old\n");
    ProgramRun run(files);
    auto window = run.open(Chan);
    window->view.showPrevious(); // opened empty, as a chat the user asked for
    EXPECT_EQ(window->raw.plainText(), At + "old\r\n" + conversation::texts::PreviousSessionMarker);
    window->view.showPrevious();
    window->view.insertText("new\n", {});
    EXPECT_EQ(window->raw.plainText(),
              At + "old\r\n" + conversation::texts::PreviousSessionMarker + "[now] new\n")
        << "shown once";
}

// A window opened again in the same run shows the earlier window's lines as old lines.
TEST(Scrollback, AWindowOpenedAgainInTheSameRunShowsWhatItHad) {
    platform::MemoryFileSystem files;
    ProgramRun run(files);
    run.open(Chan)->view.insertText("before\n", {});
    auto again = run.open(Chan);
    again->view.insertText("after\n", {});
    EXPECT_EQ(again->raw.plainText(), At + "before\r\n" +
                                          conversation::texts::PreviousSessionMarker +
                                          "[now] after\n");
}
